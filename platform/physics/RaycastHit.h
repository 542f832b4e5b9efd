#pragma once

#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or line cast found. The pointers are valid until objects are next destroyed; hold a Ref to keep
// one.
struct RaycastHit {
    Vector3 point;                   // world hit position, metres
    Vector3 normal;                  // unit surface normal at the hit, facing the ray's origin
    float distance = 0.0f;           // from the ray's origin to the hit, metres, default 0
    Collider* collider = nullptr;    // collider hit, default none
    Rigidbody* rigidbody = nullptr;  // rigidbody the collider is part of; none for a static collider
    Transform* transform = nullptr;  // the rigidbody's transform when there is one, else the collider's
};

}  // namespace engine
