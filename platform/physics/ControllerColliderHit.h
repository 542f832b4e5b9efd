#pragma once

#include "platform/math/Vector3.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A collider that a character controller touched during one Move: one the move ran into, or one within its
// skin width where the move ended. Valid during OnControllerColliderHit.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;  // the controller that moved
    Collider* collider = nullptr;               // the collider it touched
    Rigidbody* rigidbody = nullptr;             // that collider's rigidbody; none when static
    GameObject* gameObject = nullptr;           // the touched collider's object
    Transform* transform = nullptr;             // the touched collider's transform
    Vector3 point;                              // world contact position, metres
    Vector3 normal;                             // unit surface normal there, pointing towards the controller
    // Unit direction of the part of the move that met it; for a collider only rested against, the whole
    // move's (zero when it had none).
    Vector3 moveDirection;
    // Distance moved in that part before touching, metres; for a collider only rested against, the whole
    // move's.
    float moveLength = 0.0f;
};

}  // namespace engine
