// Particles striking colliders: the sweep of each particle's travel, the bounce, and the messages.
#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

namespace {
// Travel shorter than this is not swept: a resting particle would only find the surface it lies on.
constexpr float kMinTravel = 1e-6f;
// Radii below this sweep a ray, which is cheaper and finds the same surfaces.
constexpr float kPointRadius = 1e-4f;
// A struck particle stops this far off the surface, so its next sweep starts outside the collider.
constexpr float kSkin = 1e-3f;

// Calls OnParticleCollision(other) on the target's behaviours while both objects stay alive and active;
// a handler may switch either off.
void tell(Engine& engine, const Ref<GameObject>& target, const Ref<GameObject>& other) {
    if (!target || !target->activeInHierarchy()) return;
    std::vector<Ref<Behaviour>> listeners;
    for (Behaviour* b : target->GetComponents<Behaviour>()) listeners.emplace_back(b);
    for (const Ref<Behaviour>& listener : listeners) {
        if (!target || !target->activeInHierarchy() || !other || !other->activeInHierarchy()) return;
        Behaviour* b = listener.get();
        if (!b) continue;
        GameObject& with = *other;
        engine.guarded(b, "OnParticleCollision", [&] { b->OnParticleCollision(with); });
    }
}
}  // namespace

bool ParticleSystem::strike(PhysicsSystem& physics, const Placement& space, Particle& p, Vector3 from) {
    const Vector3 start = space.toWorld(from);
    const Vector3 travel = space.toWorld(p.position) - start;
    const float length = travel.magnitude();
    if (!(length > kMinTravel)) return false;
    const Vector3 direction = travel / length;
    const float radius = 0.5f * p.size * std::max(collision.radiusScale, 0.0f);
    const auto mask = static_cast<uint32_t>(collision.collidesWith);
    const std::optional<RaycastHit> hit =
        radius > kPointRadius
            ? physics.sphereCast(start, radius, direction, length, mask, QueryTriggerInteraction::Ignore)
            : physics.raycast(start, direction, length, mask, QueryTriggerInteraction::Ignore);
    if (!hit || !hit->collider) return false;

    const Vector3 velocity = space.local ? space.rotation * p.velocity : p.velocity;
    collisionEvents_.push_back({hit->point, hit->normal, velocity, Ref<Collider>(hit->collider)});
    // The rest of this frame's travel is given up: the particle waits where it struck.
    const Vector3 stop = start + direction * hit->distance + hit->normal * kSkin;
    const float into = Vector3::Dot(velocity, hit->normal);
    const Vector3 bounced =
        into < 0.0f ? velocity - hit->normal * ((1.0f + std::max(collision.bounce, 0.0f)) * into) : velocity;
    p.position = space.local ? space.inverse * (stop - space.position) : stop;
    p.velocity = space.local ? space.inverse * bounced : bounced;
    p.age += Mathf::Clamp01(collision.lifetimeLoss) * p.lifetime;
    return p.age >= p.lifetime;
}

std::vector<ParticleCollisionEvent> ParticleSystem::collisionEventsWith(const GameObject& struck) const {
    std::vector<ParticleCollisionEvent> out;
    for (const ParticleCollisionEvent& e : collisionEvents_) {
        const Collider* c = e.collider.get();
        if (c && &c->gameObject() == &struck) out.push_back(e);
    }
    return out;
}

bool ParticleSystem::hasCollisionMessages() const {
    return collision.enabled && collision.sendCollisionMessages && !collisionEvents_.empty();
}

void ParticleSystem::deliverCollisionMessages() {
    if (!hasCollisionMessages()) return;
    // Taken before any handler runs: a handler may clear, disable or destroy this system.
    std::vector<Ref<GameObject>> struck;
    std::unordered_set<const GameObject*> seen;
    for (const ParticleCollisionEvent& e : collisionEvents_) {
        const Collider* c = e.collider.get();
        if (c && seen.insert(&c->gameObject()).second) struck.emplace_back(&c->gameObject());
    }
    Engine& engine = Engine::current();
    const Ref<GameObject> self(&gameObject());
    for (const Ref<GameObject>& other : struck) {
        tell(engine, other, self);
        // Particles striking their own object's collider make one pair, told once.
        if (other != self) tell(engine, self, other);
    }
}

}  // namespace engine
