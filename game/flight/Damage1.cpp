/*
 * Sets off a projectile by fuse or by touch. Start notes the time, may shorten the fuse and
 * exempts the owner's collider; the frame update and the collision handler then both lead to one
 * detonation step. That step spawns the effect, deals any blast damage, releases the trail and
 * destroys the projectile. A projectile that isn't explosive damages what it touched just before
 * detonating, while an explosive one leaves damage to the radius search.
 */
#include "game/flight/Damage1.h"

#include "game/shared/Hits.h"
#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

constexpr float kUpwardsModifier = 3.0f;

}  // namespace

void Damage1::describe(engine::Describe<Damage1>& d) {
    d.inherit<DamageBase>()
        .field("Explosive", &Damage1::Explosive)
        .field("ExplosionRadius", &Damage1::ExplosionRadius)
        .field("ExplosionForce", &Damage1::ExplosionForce)
        .field("HitedActive", &Damage1::HitedActive)
        .field("TimeActive", &Damage1::TimeActive)
        .field("RandomTimeActive", &Damage1::RandomTimeActive)
        .field("DestroyAfterObject", &Damage1::DestroyAfterObject)
        .field("DestryAfterDuration", &Damage1::DestryAfterDuration)
        .method("Active", &Damage1::Active);
}

void Damage1::Start() {
    timetemp = engine::Time::time();
    // The field itself is overwritten with a value between half and full: a 4 s fuse becomes 2 to
    // 4 s. A fuse of 0 stays 0.
    if (RandomTimeActive) TimeActive = engine::Random::Range(TimeActive * 0.5f, TimeActive);
    if (!Owner) return;
    if (auto* ownerCollider = Owner->GetComponent<engine::Collider>())
        engine::Physics::IgnoreCollision(*engine::Ref<engine::Collider>(GetComponent<engine::Collider>()),
                                         *ownerCollider);
}

void Damage1::Update() {
    // Zero or less means no fuse, which leaves touch as the trigger.
    if (TimeActive > 0 && engine::Time::time() >= timetemp + TimeActive) Active();
}

void Damage1::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& hit = collision.transform->gameObject();
    // These returns skip the damage as well as the detonation. With HitedActive off, touches do
    // nothing and the fuse is left to set it off.
    if (hit.CompareTag(Tags::Player) || !HitedActive || hit.CompareTag(Tags::Particle)) return;
    // Things sharing the projectile's own tag pass without effect, so projectiles of one tag don't
    // set each other off.
    if (hit.tag() == tag()) return;
    // The tags were read from the collision's transform, but damage goes to the collider's own
    // object; on a body with child colliders these can differ.
    if (!Explosive) NormalDamage(collision.collider->gameObject());
    Active();
}

void Damage1::NormalDamage(engine::GameObject& target) {
    Hits::ApplyDamage(target, DamagePackage{Damage, Owner});
}

void Damage1::Active() {
    // A projectile goes off once, even when its fuse and a touch, or two touches, come in one frame.
    if (wentOff_) return;
    // Set before the steps below, so a second call finds it already raised.
    wentOff_ = true;
    if (Effect) {
        engine::GameObject& effect =
            engine::Object::Instantiate(*Effect, transform().position(), transform().rotation());
        engine::Object::Destroy(&effect, LifeTimeEffect);
    }
    if (Explosive) ExplosionDamage();
    if (DestroyAfterObject) {
        engine::GameObject& trail = *DestroyAfterObject;
        // Detached first, because a child would be destroyed along with the projectile. Emission
        // then stops, and the smoke already in the air has DestryAfterDuration to fade.
        trail.transform().SetParent(nullptr);
        if (auto* smoke = trail.GetComponent<engine::ParticleSystem>()) smoke->emission.rateOverTime = 0.0f;
        engine::Object::Destroy(&trail, DestryAfterDuration);
    }
    engine::Object::Destroy(&gameObject());
}

void Damage1::ExplosionDamage() {
    const engine::Vector3 centre = transform().position();
    // Damage doesn't fall off with distance: with Damage 40 and a radius of 20, a target 2 units
    // away and one 19 units away are both sent 40.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, ExplosionRadius)) {
        if (!collider) continue;
        engine::GameObject& target = collider->gameObject();
        Hits::ApplyDamage(target, DamagePackage{Damage, Owner});
        // Objects without a rigid body still take the damage but get no push.
        if (auto* body = target.GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(ExplosionForce, centre, ExplosionRadius, kUpwardsModifier);
    }
}

}  // namespace game
