#pragma once

#include "platform/character/PenetrationEntry.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;

// One object a bullet struck, as the shooter reports it. The pointers are valid while the report is
// being handled.
struct ShotHit {
    Collider* collider = nullptr;  // collider struck, default none
    GameObject* object = nullptr;  // that collider's object, default none
    Vector3 point;                 // world position struck, metres
    Vector3 normal;                // unit surface normal there
    float damage = 0.0f;           // health the bullet still carried when it struck, default 0
    bool counted = false;          // its mark counted a target, default false
    PenetrationEntry loss;         // what passing through it cost the bullet (all zero when none)
};

}  // namespace engine
