#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BodyDesc.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/BodyRaycastHit.h"
#include "platform/physics/CharacterDesc.h"
#include "platform/physics/CharacterMoveResult.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/OverlapHit.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/VehicleControls.h"
#include "platform/physics/VehicleDesc.h"
#include "platform/physics/VehicleId.h"
#include "platform/physics/WheelState.h"

namespace engine {

// Rigid bodies, triggers, queries and characters, advanced in fixed steps. y is up, units are metres,
// kilograms and seconds. No caller code runs inside a step: events are collected during step()
// and read afterwards, so any change made while handling them simply applies to the next step.
//
// Calls taking a BodyId return false or an empty optional for a stale or null id; they never touch
// another body. Malformed descriptions and values (a layer outside 0..31, a negative mass, non-finite
// numbers) throw std::invalid_argument naming the field; queries with such input find nothing.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies.
    BodyId createBody(const BodyDesc& desc);
    // The body's current contacts end with exit events after the next step.
    bool removeBody(BodyId id);
    bool isValid(BodyId id) const;
    bool setShapes(BodyId id, const std::vector<ShapeDesc>& shapes);
    std::size_t bodyCount() const;

    // Pose and velocity. setPose teleports: nothing is pushed on the way.
    std::optional<Vector3> position(BodyId id) const;
    std::optional<Quaternion> rotation(BodyId id) const;
    bool setPose(BodyId id, Vector3 position, Quaternion rotation);
    bool setPosition(BodyId id, Vector3 position);
    bool setRotation(BodyId id, Quaternion rotation);
    std::optional<Vector3> linearVelocity(BodyId id) const;
    std::optional<Vector3> angularVelocity(BodyId id) const;  // radians per second about world axes
    bool setLinearVelocity(BodyId id, Vector3 velocity);
    bool setAngularVelocity(BodyId id, Vector3 velocity);
    // Velocity of the body's material at a world point, including spin.
    std::optional<Vector3> pointVelocity(BodyId id, Vector3 worldPoint) const;

    // Forces act on dynamic bodies only; other bodies return false.
    bool addForce(BodyId id, Vector3 force, ForceMode mode = ForceMode::Force);
    bool addRelativeForce(BodyId id, Vector3 localForce, ForceMode mode = ForceMode::Force);
    bool addForceAtPosition(BodyId id, Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    bool addTorque(BodyId id, Vector3 torque, ForceMode mode = ForceMode::Force);
    bool addRelativeTorque(BodyId id, Vector3 localTorque, ForceMode mode = ForceMode::Force);
    // Pushes away from centre with force * (1 - distance / radius), the distance measured to the nearest
    // point of the body's bounds; a radius of 0 applies the full force at any distance. upwardsModifier
    // lowers the apparent centre by that many metres, lifting what it pushes.
    bool addExplosionForce(BodyId id, float force, Vector3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // The body reaches the target during the next step; a kinematic body pushes what lies on its way.
    bool movePosition(BodyId id, Vector3 position);
    bool moveRotation(BodyId id, Quaternion rotation);

    // Properties.
    std::optional<float> mass(BodyId id) const;
    bool setMass(BodyId id, float mass);
    std::optional<float> drag(BodyId id) const;
    bool setDrag(BodyId id, float drag);
    std::optional<float> angularDrag(BodyId id) const;
    bool setAngularDrag(BodyId id, float angularDrag);
    std::optional<bool> isKinematic(BodyId id) const;
    bool setKinematic(BodyId id, bool kinematic);
    std::optional<bool> usesGravity(BodyId id) const;
    bool setUseGravity(BodyId id, bool useGravity);
    std::optional<bool> isTrigger(BodyId id) const;
    bool setTrigger(BodyId id, bool isTrigger);
    std::optional<bool> isEnabled(BodyId id) const;
    // A disabled body leaves the simulation and the queries; its contacts end with exit events.
    bool setEnabled(BodyId id, bool enabled);
    std::optional<int> layer(BodyId id) const;
    bool setLayer(BodyId id, int layer);
    std::optional<uint64_t> userTag(BodyId id) const;
    bool setUserTag(BodyId id, uint64_t tag);
    // A pair of bodies at rest (asleep or static) makes contact events only while either of them reports
    // contacts: nobody needs to hear of plain boxes sleeping on the ground. Such a pair ends with exit events
    // when it stops being reported, and goes on with stay events when it is reported again, as the contact
    // never stopped. Pairs with an awake body always make events.
    std::optional<bool> reportsContacts(BodyId id) const;
    bool setReportsContacts(BodyId id, bool reports);
    std::optional<uint8_t> constraints(BodyId id) const;
    bool setConstraints(BodyId id, uint8_t constraints);
    std::optional<bool> isSleeping(BodyId id) const;
    bool wakeUp(BodyId id);
    // Stops a dynamic body and lets it rest until it is touched, pushed or woken; false for other bodies.
    bool sleep(BodyId id);

    // Which layers collide (all pairs do by default). Queries use their own masks instead.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    // Two bodies that ignore each other neither collide nor report contacts.
    bool ignoreCollision(BodyId a, BodyId b, bool ignore = true);
    bool isCollisionIgnored(BodyId a, BodyId b) const;

    // Simulation.
    void setGravity(Vector3 gravity);
    Vector3 gravity() const;
    // One fixed step of dt seconds (the engine uses 0.02). A non-positive dt does nothing.
    void step(float dt);
    // Events of the last step, in a stable order; replaced by the next step.
    const std::vector<ContactEvent>& contactEvents() const;
    std::span<const ContactPoint> contactPoints(const ContactEvent& event) const;
    // The bodies the last step may have moved: the dynamic and kinematic ones awake as it began or as it
    // ended. Resting and static bodies are not in it, so a caller copying poses back need not visit them.
    std::span<const BodyId> movedBodies() const;

    // Queries. A shape that contains the ray's origin is not reported. Triggers are skipped unless asked
    // for. Bodies are matched by layer: bit n of layerMask stands for layer n.
    static constexpr float kMaxQueryDistance = 1.0e6f;
    std::optional<BodyRaycastHit> raycast(Vector3 origin, Vector3 direction,
                                          float maxDistance = kMaxQueryDistance,
                                          uint32_t layerMask = kDefaultRaycastLayers,
                                          bool includeTriggers = false) const;
    // Every shape on the ray, nearest first.
    std::vector<BodyRaycastHit> raycastAll(Vector3 origin, Vector3 direction,
                                           float maxDistance = kMaxQueryDistance,
                                           uint32_t layerMask = kDefaultRaycastLayers,
                                           bool includeTriggers = false) const;
    std::optional<BodyRaycastHit> linecast(Vector3 from, Vector3 to,
                                           uint32_t layerMask = kDefaultRaycastLayers,
                                           bool includeTriggers = false) const;
    // The first shape a sphere of the radius (above 0) meets when moved from origin along direction. The
    // distance is how far its centre travels, the point where it touches; shapes it overlaps at its start
    // are not reported.
    std::optional<BodyRaycastHit> sphereCast(Vector3 origin, float radius, Vector3 direction,
                                             float maxDistance = kMaxQueryDistance,
                                             uint32_t layerMask = kDefaultRaycastLayers,
                                             bool includeTriggers = false) const;
    // Every shape touching the sphere, ordered by body then shape.
    std::vector<OverlapHit> overlapSphere(Vector3 centre, float radius, uint32_t layerMask = kAllLayers,
                                          bool includeTriggers = false) const;

    // Characters: upright capsules moved by collide-and-slide. They are kinematic bodies, so they push
    // dynamic bodies, are seen by queries and enter triggers. Body calls work on them; rotation is ignored.
    BodyId createCharacter(const CharacterDesc& desc);
    bool isCharacter(BodyId id) const;
    // Moves by motion, sliding along static, kinematic and dynamic shapes (not triggers), climbing ledges up
    // to the step offset and refusing slopes steeper than the slope limit. The hits also hold what it rests
    // against, within its skin width, where it ends. Empty for a non-character id or a disabled character.
    std::optional<CharacterMoveResult> moveCharacter(BodyId id, Vector3 motion);
    // Whether the last move touched something below.
    std::optional<bool> isCharacterGrounded(BodyId id) const;
    std::optional<CharacterSettings> characterSettings(BodyId id) const;
    bool setCharacterSettings(BodyId id, const CharacterSettings& settings);

    // Vehicles: a chassis body carried on raycast wheels with springs and tyre friction, stepped with the
    // world. Wheel rays skip triggers, the chassis itself and whatever the chassis does not collide with
    // (layers, ignored pairs). A vehicle drives only while its chassis is dynamic and enabled, keeps the
    // chassis from ever sleeping, and goes with it when the body is removed. Changing the chassis' shapes,
    // mass or kinematic state keeps the vehicle.
    // Null for a stale, null or character chassis id; malformed settings throw std::invalid_argument.
    VehicleId createVehicle(const VehicleDesc& desc);
    bool removeVehicle(VehicleId id);
    bool isValid(VehicleId id) const;
    std::size_t vehicleCount() const;
    bool setVehicleTuning(VehicleId id, const VehicleTuning& tuning);
    // Read by every step until changed.
    bool setVehicleControls(VehicleId id, const VehicleControls& controls);
    // Wheels are numbered in the order of VehicleDesc::wheels; empty for a stale id or a wheel out of range.
    std::optional<WheelState> wheelState(VehicleId id, std::size_t wheel) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
