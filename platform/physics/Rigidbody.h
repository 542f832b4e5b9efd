#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace engine {

class Collider;
class PhysicsSystem;

// Puts its object under physics. Its shape is made of the colliders on its object and on children that
// have no rigidbody of their own; its centre of mass is the object's origin. Each fixed step the body's
// pose is written back to the transform; moving the transform from code teleports a dynamic body (calls on
// the rigidbody see the new pose at once), while a kinematic body travels to it during the next step and
// pushes what is in the way.
//
// Settings apply at once. Forces, moves and velocity changes on an inactive or disabled rigidbody do
// nothing, except that a velocity set then is kept for when it comes to life. Invalid values (not finite,
// a mass of zero or less, negative drag) throw std::invalid_argument naming the setting.
class Rigidbody final : public Behaviour {
  public:
    ~Rigidbody() override;
    static void describe(Describe<Rigidbody>& d);

    float mass() const { return mass_; }
    void SetMass(float kilograms);
    float drag() const { return drag_; }
    void SetDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World velocity, m/s; zero for a kinematic body.
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second about the world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    // Velocity of the body's material at a world point, spin included.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // The body's pose; setting it teleports the body and its transform.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // The body reaches the target during the next step, a kinematic one pushing what is in its way; a
    // dynamic one stops just into the first solid thing on its way, so however far it goes in one step
    // the contact is reported.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Forces act on dynamic bodies only. Force and Acceleration act over the next step; Impulse and
    // VelocityChange at once.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    // Pushes away from centre with force * (1 - distance / radius), the distance measured to the nearest
    // point of the body's bounds; nothing beyond radius (a radius of 0 reaches everywhere at full force).
    // upwardsModifier lowers the centre by that many metres, which lifts what it pushes.
    void AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // A sleeping body stays still until something touches it, a force wakes it, or WakeUp.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;
    // The body, up to date with the transform; null while the rigidbody is not in the world.
    BodyId liveBody() const;
    void afterTeleport();
    void require(bool valid, const char* setting, float value) const;
    void requireFinite(Vector3 value, const char* what) const;

    float mass_ = 1.0f;                                              // kg, above 0, default 1
    float drag_ = 0.0f;                                              // linear drag per second, default 0
    float angularDrag_ = 0.05f;                                      // angular drag per second, default 0.05
    bool useGravity_ = true;                                         // world gravity pulls it, default true
    bool isKinematic_ = false;                                       // moved only by code, default false
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;  // frozen axes, default none
    Vector3 storedVelocity_{};                                       // velocity kept while not in the world
    Vector3 storedAngularVelocity_{};                                // angular velocity kept likewise

    // Kept by the PhysicsSystem while the rigidbody is registered with it.
    PhysicsSystem* system_ = nullptr;
    BodyId body_;                       // dynamic or kinematic body with the solid colliders
    BodyId triggerBody_;                // kinematic body carrying the trigger colliders, following body_
    std::vector<Collider*> colliders_;  // attached colliders, in the order they joined
    bool shapesDirty_ = false;          // the bodies' shapes must be rebuilt from colliders_
    uint32_t listIndex_ = 0;            // slot in the system's list of rigidbodies
    uint64_t syncedStamp_ = 0;          // transform pose stamp after the last sync
    int syncedLayer_ = 0;               // layer the bodies were last given
    Vector3 writtenPosition_{};         // pose last written to or read from the transform
    Quaternion writtenRotation_ = Quaternion::identity();
    bool movedByCall_ = false;                   // MovePosition or MoveRotation waits for the next step
    std::optional<Vector3> pendingPosition_;     // where the next step takes the body
    std::optional<Quaternion> pendingRotation_;  // how the next step turns it
};

}  // namespace engine
