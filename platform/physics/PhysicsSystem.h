#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class CharacterController;
class Collider;
class Engine;
class PhysicsWorld;
class Rigidbody;

// The engine's physics: one world and the colliders, rigidbodies and character controllers in it. Each fixed
// step it pushes the transforms that code moved to their bodies, steps the world, writes the bodies' poses
// back to their transforms and then sends the trigger and collision callbacks. No game code runs during the
// world's step; what the callbacks change applies from the next one.
//
// Between steps, queries see bodies where the last step or a Rigidbody call left them. Other transforms moved
// since reach their bodies at the next step, or at once through syncTransforms(); a rigidbody's own calls and
// a controller's Move first catch up with their own transform.
class PhysicsSystem final : public EngineSystem {
  public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    Engine& engine() const;
    // The world underneath, for tests and measurements.
    PhysicsWorld& world();

    void beginFrame() override;
    void afterFixedUpdate(float dt) override;
    // Objects that go with their scene end their contacts silently: nothing of that scene hears of them.
    void sceneUnloading() override;
    // Gives bodies to colliders that joined or changed since, and rebuilds the rigidbodies they changed.
    // Everything that reads or moves bodies calls it first.
    void flush();
    // Pushes transforms moved since the last step to their bodies now (a kinematic body still only travels
    // during the step).
    void syncTransforms();

    std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                      uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       uint32_t layerMask, QueryTriggerInteraction triggers);
    std::optional<RaycastHit> sphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                         uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> overlapSphere(Vector3 centre, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    // Both colliders must be active; otherwise an error line is written and nothing changes.
    void ignoreCollision(Collider& a, Collider& b, bool ignore);
    bool collisionIgnored(const Collider& a, const Collider& b) const;

    // The components' side: they join in OnEnable and leave in OnDisable.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void forgetCollider(Collider& collider);  // leaves without callbacks (a collider freed while registered)
    void addRigidbody(Rigidbody& rigidbody);
    void removeRigidbody(Rigidbody& rigidbody);
    void forgetRigidbody(Rigidbody& rigidbody);
    // Brings the rigidbody's body up to date with its transform, so a call on it sees where code put it.
    void syncRigidbody(Rigidbody& rigidbody);
    // The body in world() that carries the rigidbody's solid colliders; null while the rigidbody is not in
    // the world (disabled, or its object inactive). A new one is made each time it comes back. For kits that
    // build on the world, such as vehicles.
    BodyId bodyOf(Rigidbody& rigidbody);
    CollisionFlags moveController(CharacterController& controller, Vector3 motion);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
