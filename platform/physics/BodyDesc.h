#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ShapeDesc.h"

namespace engine {

// Bits for BodyDesc::constraints: world axes along which a body may not move or turn.
enum BodyConstraint : uint8_t {
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

// Everything needed to create a body. The centre of mass is the body origin.
struct BodyDesc {
    std::vector<ShapeDesc> shapes;                 // colliders; none gives a body that touches nothing
    Vector3 position{};                            // world position in metres, default 0
    Quaternion rotation = Quaternion::identity();  // world rotation, default identity
    float mass = 0.0f;                             // kg; 0 makes the body static unless kinematic, default 0
    bool kinematic = false;     // moved only by the caller, pushes dynamic bodies, default false
    bool useGravity = true;     // world gravity applies to it, default true
    bool isTrigger = false;     // no contact response, reports trigger events, default false
    bool enabled = true;        // false keeps it out of the simulation and queries, default true
    int layer = 0;              // collision layer 0..31, default 0
    uint64_t userTag = 0;       // caller's id, reported by queries and events, default 0
    float drag = 0.0f;          // linear drag per second (v /= 1 + drag * dt), default 0
    float angularDrag = 0.05f;  // angular drag per second, same law, default 0.05
    float friction = 0.5f;      // surface friction coefficient, default 0.5
    float restitution = 0.0f;   // bounciness 0..1, default 0
    uint8_t constraints = 0;    // BodyConstraint bits, default none
    // Whether its pairs make contact events while both sides rest (PhysicsWorld::setReportsContacts), default
    // true.
    bool reportsContacts = true;
};

}  // namespace engine
