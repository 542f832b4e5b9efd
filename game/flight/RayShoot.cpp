/*
 * Does the whole shot in Start: casts the ray, places the explosion, applies the damage, sets up
 * the beam and schedules its own removal. Update only animates the beam, moving its near end until
 * the object is destroyed.
 */
#include "game/flight/RayShoot.h"

#include <vector>

#include "game/shared/Hits.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/rendering/LineRenderer.h"

namespace game {

namespace {

// The drawn beam has its own length: it reaches this far even when the ray hit something nearer or
// Range is shorter.
constexpr float kBeamLength = 10000.0f;

void collidersBelow(engine::Transform& root, std::vector<engine::Collider*>& out) {
    for (engine::Collider* c : root.GetComponents<engine::Collider>()) out.push_back(c);
    for (engine::Transform* child : root.children()) collidersBelow(*child, out);
}

}  // namespace

void RayShoot::describe(engine::Describe<RayShoot>& d) {
    d.inherit<DamageBase>()
        .field("Range", &RayShoot::Range)
        .field("Explosion", &RayShoot::Explosion)
        .field("LifeTime", &RayShoot::LifeTime)
        .field("Trail", &RayShoot::Trail);
}

engine::Vector3 RayShoot::farPoint() const {
    return transform().position() + transform().forward() * kBeamLength;
}

// The shot starts inside the aircraft that fired it: none of that aircraft may stop it.
void RayShoot::ignoreOwner() {
    auto* own = GetComponent<engine::Collider>();
    if (!own || !Owner) return;
    std::vector<engine::Collider*> ownerColliders;
    // Starts from the root, so the whole aircraft is covered even when Owner is one of its parts.
    collidersBelow(Owner->transform().root(), ownerColliders);
    for (engine::Collider* c : ownerColliders)
        if (c != own) engine::Physics::IgnoreCollision(*own, *c);
}

void RayShoot::Start() {
    ignoreOwner();
    startPosition = transform().position();
    const engine::Vector3 forward = transform().forward();
    engine::RaycastHit hit;
    engine::GameObject* explosion = nullptr;
    const bool struck = engine::Physics::Raycast(startPosition, forward, hit, static_cast<float>(Range));
    // On a miss the aim point is the end of the range, so the explosion and the rest have a place
    // either way.
    AimPoint = struck ? hit.point : startPosition + forward * static_cast<float>(Range);
    if (Explosion) {
        // The template keeps its own rotation; only its place is the aim point.
        explosion = &engine::Object::Instantiate(*Explosion);
        explosion->transform().SetPosition(AimPoint);
    }
    if (struck) Hits::ApplyDamage(hit.collider->gameObject(), DamagePackage{Damage, Owner});
    // An explosion that deals damage itself takes over this shot's target tags.
    if (explosion)
        if (auto* dealer = explosion->GetComponent<DamageBase>()) dealer->TargetTag = TargetTag;
    if (Trail) {
        Trail->SetPositionCount(2);
        Trail->SetPosition(0, startPosition);
        Trail->SetPosition(1, farPoint());
    }
    engine::Object::Destroy(&gameObject(), LifeTime);
}

void RayShoot::Update() {
    if (!Trail) return;
    // Each Update halves the remaining beam: for a shot that stays in place, 10000 m becomes 5000,
    // then 2500, then 1250.
    startPosition = engine::Vector3::Lerp(startPosition, farPoint(), 0.5f);
    Trail->SetPosition(0, startPosition);
}

}  // namespace game
