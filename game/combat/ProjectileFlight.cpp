/*
 * Runs a projectile from launch to impact. Start fixes the spread and the step length, then makes
 * the flash and the sound. FixedUpdate hands the body to the subclass's fly while speed is not
 * zero. The first collision with something other than a bullet goes through impact, which zeroes
 * speed and so ends the flight; report then turns tags into health changes.
 */
#include "game/combat/ProjectileFlight.h"

#include "game/forms/ShootScript.h"
#include "game/shared/Hits.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// A spread component: up to the half-width either way.
float spread(float halfWidth) {
    float value = engine::Random::Range(-halfWidth, halfWidth);
    if (engine::Random::Range(0, 2) == 0) value = -value;
    return value;
}

// A missing clip or audio source just means silence, so callers need no checks of their own.
void playOnce(engine::GameObject& object, const engine::Ref<engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* source = object.GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

}  // namespace

engine::ParticleSystem& EffectSystem(engine::GameObject& effect) {
    if (auto* own = effect.GetComponent<engine::ParticleSystem>()) return *own;
    engine::Transform& first = *engine::Ref<engine::Transform>(effect.transform().GetChild(0));
    return *engine::Ref<engine::ParticleSystem>(first.GetComponent<engine::ParticleSystem>());
}

void ProjectileFlight::describe(engine::Describe<ProjectileFlight>& d) {
    d.field("speed", &ProjectileFlight::speed)
        .field("accuracy", &ProjectileFlight::accuracy)
        .field("muzzlePrefab", &ProjectileFlight::muzzlePrefab)
        .field("hitPrefab", &ProjectileFlight::hitPrefab)
        .field("shotSFX", &ProjectileFlight::shotSFX)
        .field("hitSFX", &ProjectileFlight::hitSFX)
        .field("trails", &ProjectileFlight::trails);
}

void ProjectileFlight::Start() {
    rb = GetComponent<engine::Rigidbody>();
    // Taken once, so later frame times do not change it: a frame of 0.02 s gives a step of 1 unit.
    step = engine::Time::deltaTime() * 50.0f;
    if (accuracy != 100.0f) {
        // Replaces the percentage with a half-width: 90 becomes about 0.1, so y and z each fall
        // between -0.1 and 0.1. At exactly 100 no spread is drawn.
        accuracy = 1.0f - accuracy / 100.0f;
        const float y = spread(accuracy);
        const float z = spread(accuracy);
        offset = {0.0f, y, z};
    }
    if (muzzlePrefab) {
        engine::GameObject& flash = engine::Object::Instantiate(*muzzlePrefab, transform().position(),
                                                                engine::Quaternion::identity());
        // The spread must be drawn before this, so that the flash points along the offset
        // direction and not straight ahead.
        flash.transform().SetRotation(engine::Quaternion::LookRotation(transform().forward() + offset));
        engine::Object::Destroy(&flash, EffectSystem(flash).main.duration);
    }
    playOnce(gameObject(), shotSFX);
}

void ProjectileFlight::FixedUpdate() {
    if (speed != 0.0f && rb) fly(*rb);
}

void ProjectileFlight::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& struck = collision.collider->gameObject();
    engine::GameObject& body = *collision.gameObject;
    // Striking another bullet does not set off the impact, and collided keeps later contacts from
    // repeating it. The impact goes before the report because the report can stop partway, which
    // would otherwise lose the impact.
    if (!struck.CompareTag(Tags::Bullet) && !collided) impact(collision);
    report(struck, body);
}

void ProjectileFlight::impact(const engine::Collision& collision) {
    collided = true;
    playOnce(gameObject(), hitSFX);
    // An empty entry is a trail that is already gone: nothing to leave behind.
    for (const engine::Ref<engine::GameObject>& trail : trails) {
        engine::GameObject* effect = trail.get();
        if (!effect) continue;
        // Detached first, because children are destroyed with their parent and this object is
        // about to go.
        effect->transform().SetParent(nullptr);
        if (auto* system = effect->GetComponent<engine::ParticleSystem>()) {
            system->Stop();
            // Emission has stopped, but living particles need time to fade: a duration of 2 s and
            // a longest lifetime of 1.5 s keep the effect for 3.5 s.
            engine::Object::Destroy(effect, system->main.duration + system->main.startLifetime.largest());
        }
    }
    speed = 0.0f;
    engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>())->SetIsKinematic(true);
    const engine::ContactPoint& contact = collision.GetContact(0);
    // Turns the up axis onto the surface normal, so the burst faces away from what was struck.
    const engine::Quaternion rotation =
        engine::Quaternion::FromToRotation(engine::Vector3::up(), contact.normal);
    if (hitPrefab) {
        engine::GameObject& burst = engine::Object::Instantiate(*hitPrefab, contact.point, rotation);
        engine::Object::Destroy(&burst, EffectSystem(burst).main.duration);
    }
    StartCoroutine(DestroyParticle(0.0f));
}

// Each row on its own; a tagged body without the receiver its row calls ends the report there.
void ProjectileFlight::report(engine::GameObject& struck, engine::GameObject& body) {
    // The tag is read from the collider's object but the health change goes to the collision's own
    // object, so the receiver has to be reachable from the latter.
    if (struck.CompareTag(Tags::EnemyCars)) Hits::ChangeHealth(HealthRoute::EnemyCars, body);
    if (body.CompareTag(Tags::EnemyCars12)) Hits::ChangeHealth(HealthRoute::EnemyCars12, body);
    if (struck.CompareTag(Tags::helicopter)) Hits::ChangeHealth(HealthRoute::helicopter, body);
    if (struck.CompareTag(Tags::Gangster)) {
        Hits::ChangeHealth(HealthRoute::Gangster, body);
        engine::Debug::Log("HitsEnemy");
    }
    // The player rows are separate tests and not an else chain, so the form flags alone decide
    // which of them run.
    if (struck.CompareTag(Tags::Player) && ShootScript::iscaractive) {
        engine::Debug::Log("EHlo i amt the player car");
        Hits::ChangeHealth(HealthRoute::PlayerCar, body);
    }
    if (struck.CompareTag(Tags::Player) && ShootScript::isJetactive) {
        engine::Debug::Log(jetLine());
        Hits::ChangeHealth(HealthRoute::PlayerJet, body);
    }
    if (struck.CompareTag(Tags::Player) && ShootScript::isrobo) {
        engine::Debug::Log("EHlo i amt the player robot");
        robotHit(body);
    }
    if (struck.CompareTag(Tags::Enemy))
        engine::Ref<engine::Animator>(body.GetComponent<engine::Animator>())->SetTrigger("HitRecoil");
    if (struck.CompareTag(Tags::Enemy1)) Hits::ChangeHealth(HealthRoute::Enemy1, body);
}

engine::Routine ProjectileFlight::DestroyParticle(float waitTime) {
    co_await engine::WaitForSeconds{waitTime};
    engine::Object::Destroy(&gameObject());
}

}  // namespace game
