/*
 * Moves a charge one ray-tested step per frame until it strikes something or its fuse runs out.
 * Update ages the charge, flies it and then checks the fuse; both endings lead to Detonate. That
 * collects the colliders in the radius, drops those of the charge and its owner, sorts the rest
 * and uses the one list first for counting, then for pushing. The detonated_ flag stops further
 * flight and a second blast.
 */
#include "platform/character/Explosive.h"
#include "platform/core/Describe.h"

#include <algorithm>

#include "platform/character/HitCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Explosive::describe(Describe<Explosive>& d) {
    d.field("radius", &Explosive::radius)
        .field("velocity", &Explosive::velocity)
        .field("useGravity", &Explosive::useGravity)
        .field("fuse", &Explosive::fuse)
        .field("explosionForce", &Explosive::explosionForce)
        .field("explosionEffect", &Explosive::explosionEffect)
        .field("effectLifetime", &Explosive::effectLifetime)
        .field("countedTags", &Explosive::countedTags)
        .field("progressKey", &Explosive::progressKey)
        .field("owner", &Explosive::owner)
        .method("Detonate", &Explosive::Detonate);
}

void Explosive::Awake() {
    countPending_ = true;
    detonated_ = false;
    age_ = 0.0f;
}

void Explosive::Update() {
    if (detonated_) return;
    const float dt = Time::deltaTime();
    age_ += dt;
    fly(dt);
    // The flight step may have detonated the charge already in this frame.
    if (!detonated_ && fuse > 0.0f && age_ >= fuse) Detonate();
}

// Used for flight and blast alike, so the owner and its children neither stop the charge nor get
// counted or pushed by it.
bool Explosive::ignores(const Transform& hit) const {
    const Transform* self = &transform();
    if (&hit == self || hit.IsChildOf(*self)) return true;
    const Transform* thrower = owner.get();
    return thrower && (&hit == thrower || hit.IsChildOf(*thrower));
}

void Explosive::fly(float dt) {
    // Velocity changes before the step is taken: from rest, with gravity -10 and dt 0.1, it
    // becomes -1 and the charge drops 0.1 in this frame.
    if (useGravity) velocity += Physics::gravity() * dt;
    const Vector3 stepMotion = velocity * dt;
    const float length = stepMotion.magnitude();
    // Without motion there is no direction to cast along, and the division below would be by zero.
    if (length <= 0.0f) return;
    const Vector3 from = transform().position();
    for (const RaycastHit& hit : Physics::RaycastAll(from, stepMotion / length, length)) {
        if (ignores(hit.collider->transform())) continue;
        // Moved first, because Detonate takes the centre of the blast from the transform.
        transform().SetPosition(hit.point);
        Detonate();
        return;
    }
    transform().SetPosition(from + stepMotion);
}

void Explosive::Detonate() {
    if (detonated_) return;
    detonated_ = true;
    const Vector3 centre = transform().position();
    std::vector<Collider*> reached = Physics::OverlapSphere(centre, radius);
    std::erase_if(reached, [this](Collider* c) { return ignores(c->transform()); });
    // Nearest first, so the one target it may count is the one the blast meets first.
    std::stable_sort(reached.begin(), reached.end(), [&](Collider* a, Collider* b) {
        return (a->transform().position() - centre).sqrMagnitude() <
               (b->transform().position() - centre).sqrMagnitude();
    });
    countFirstTarget(reached);
    pushBodies(reached);
    if (Template* effect = explosionEffect.get()) {
        GameObject& copy = Object::Instantiate(*effect, centre, Quaternion::identity());
        Object::Destroy(&copy, effectLifetime);
    }
    Object::Destroy(&gameObject());
}

// Goes through the colliders in order until one target counts. Colliders without a counted object,
// and targets already counted elsewhere, leave the flag set for the next collider.
void Explosive::countFirstTarget(const std::vector<Collider*>& reached) {
    for (Collider* c : reached) {
        if (!countPending_) return;
        GameObject* target = HitCounter::countedObject(*c, countedTags);
        if (target && HitCounter::countHit(*target, countedTags, progressKey)) countPending_ = false;
    }
}

void Explosive::pushBodies(const std::vector<Collider*>& reached) {
    if (explosionForce <= 0.0f) return;
    std::vector<Rigidbody*> pushed;
    for (Collider* c : reached) {
        Rigidbody* body = c->attachedRigidbody();
        // A body with several colliders appears here several times but is pushed once.
        if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        body->AddExplosionForce(explosionForce, transform().position(), radius);
    }
}

}  // namespace engine
