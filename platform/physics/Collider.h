#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/ShapeDesc.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

// A solid or trigger volume on an object. It is part of the shape of the nearest enabled Rigidbody on its
// object or above it; without one it is static. The transform's scale applies and its object's layer is the
// collider's layer. Disabling it, or deactivating or destroying its object, takes it out of the world and
// sends the exit callbacks to whatever it was touching.
//
// Contact callbacks (OnTriggerEnter/Stay/Exit, OnCollisionEnter/Stay/Exit) go to every behaviour on the
// collider's object and on its rigidbody's object, enabled or not, so a disabled behaviour can be switched on
// by a contact. Nothing is called on an inactive object.
class Collider : public Behaviour {
  public:
    ~Collider() override;
    static void describe(Describe<Collider>& d);

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector3 center() const { return center_; }
    // Throws std::invalid_argument for a centre that is not finite.
    void SetCenter(Vector3 center);
    // The rigidbody whose shape this collider is part of; none for a static or inactive collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // The primitive in its transform's axes, placed at the centre, with the transform's lossy scale applied.
    virtual ShapeDesc scaledShape(Vector3 lossyScale) const = 0;

  protected:
    PhysicsSystem* physicsSystem() const { return system_; }
    // Subclasses call this after one of their shape settings changed.
    void shapeChanged();
    // Throws std::invalid_argument naming the setting when the value is not finite.
    void requireFinite(Vector3 value, const char* setting) const;
    void requireFinite(float value, const char* setting) const;
    // A size after scaling: its magnitude, kept above zero so that flattened objects still collide.
    static float extent(float scaled);

    bool isTrigger_ = false;  // reports trigger callbacks instead of colliding, default false
    Vector3 center_{};        // centre of the shape in the object's local space, metres, default 0

  private:
    friend class PhysicsSystem;
    // Kept by the PhysicsSystem while the collider is registered with it.
    PhysicsSystem* system_ = nullptr;
    uint64_t tag_ = 0;               // registration handle, the world's shape tag; 0 when not registered
    bool controller_ = false;        // registered as a character controller with its own body
    bool homeless_ = false;          // waits for the system to place it in a body
    Rigidbody* attached_ = nullptr;  // owner of the body holding the shape; none for a static collider
    BodyId body_;                    // world body holding the shape
    uint32_t listIndex_ = 0;         // slot in the system's list of static colliders or controllers
    uint64_t syncedStamp_ = 0;       // transform pose stamp when the shape was last placed
    int syncedLayer_ = 0;            // layer the body was last given
    ShapeDesc placedShape_;          // shape as last given to the world, in its body's space
};

}  // namespace engine
