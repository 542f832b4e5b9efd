/*
 * Steers a cannonball at the player and ends it on its first contact. The two static flags of
 * ShootScript decide both the homing in Update and, on a hit, which health route gets the damage.
 * With neither flag set it does not home and does no damage, though a hit may still show the
 * effect.
 */
#include "game/enemies/CannonMovement.h"

#include "game/forms/ShootScript.h"
#include "game/shared/Hits.h"
#include "game/shared/Tags.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace game {

namespace {

constexpr float kLife = 1.0f;
constexpr float kSpeed = 50.0f;  // m/s toward the player, per form flag set
constexpr float kEffectLife = 1.0f;

}  // namespace

void CannonMovement::describe(engine::Describe<CannonMovement>& d) {
    d.field("playerHit", &CannonMovement::playerHit).field("hitParticless", &CannonMovement::hitParticless);
}

void CannonMovement::Start() {
    Player = engine::GameObject::FindWithTag(Tags::Player);
    // In this one second homing covers about 50 m with one flag set and 100 m with both.
    engine::Object::Destroy(&gameObject(), kLife);
}

void CannonMovement::Update() {
    const float step = kSpeed * engine::Time::deltaTime();
    // Each vehicle flag draws it one step: with both set it closes in twice as fast.
    if (ShootScript::iscaractive) home(step);
    if (ShootScript::isJetactive) home(step);
}

void CannonMovement::home(float step) {
    // Looked up on every step, so the ball follows whichever object carries the tag now; with none
    // found this step moves nothing.
    engine::GameObject* found = engine::GameObject::FindWithTag(Tags::Player);
    if (!found) return;
    Player = found;
    transform().SetPosition(
        engine::Vector3::MoveTowards(transform().position(), found->transform().position(), step));
}

void CannonMovement::OnCollisionEnter(const engine::Collision& collision) {
    engine::Debug::Log(collision.collider->tag());
    if (collision.collider->CompareTag(Tags::Player)) {
        engine::GameObject& body = *collision.gameObject;
        // The tag on the struck collider is not enough here: the car route also wants it on the
        // body itself, while the jet route below does not.
        if (body.CompareTag(Tags::Player) && ShootScript::iscaractive) {
            engine::Debug::Log("yess im");
            Hits::ChangeHealth(HealthRoute::PlayerCar, body);
        }
        if (ShootScript::isJetactive) {
            engine::Debug::Log("yess im111");
            Hits::ChangeHealth(HealthRoute::PlayerJet, body);
        }
        if (hitParticless && playerHit) {
            engine::GameObject& effect = engine::Object::Instantiate(
                *playerHit, Player->transform().position(), engine::Quaternion::identity());
            hitParticless = effect;
            engine::Object::Destroy(&effect, kEffectLife);
        }
    }
    // Reached whatever was struck, so walls and ground end the ball as well.
    gameObject().SetActive(false);
    engine::Object::Destroy(&gameObject());
}

}  // namespace game
