#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

enum class ShapeType : uint8_t { Box, Sphere, Capsule };

// One collider of a body, placed relative to the body's origin.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;        // primitive kind, default Box
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box half sizes in metres, default 0.5 each
    float radius = 0.5f;                    // sphere and capsule radius in metres, default 0.5
    float height = 2.0f;                    // capsule length along local y including both caps,
                                            // metres, default 2; raised to 2 * radius if shorter
    Vector3 position{};                     // offset from the body origin in body space, metres, default 0
    Quaternion rotation = Quaternion::identity();  // rotation relative to the body, default identity
    uint64_t shapeTag = 0;                         // caller's id, reported by queries and contacts, default 0

    static ShapeDesc box(Vector3 halfExtents, uint64_t tag = 0) {
        ShapeDesc d;
        d.type = ShapeType::Box;
        d.halfExtents = halfExtents;
        d.shapeTag = tag;
        return d;
    }
    static ShapeDesc sphere(float radius, uint64_t tag = 0) {
        ShapeDesc d;
        d.type = ShapeType::Sphere;
        d.radius = radius;
        d.shapeTag = tag;
        return d;
    }
    static ShapeDesc capsule(float radius, float height, uint64_t tag = 0) {
        ShapeDesc d;
        d.type = ShapeType::Capsule;
        d.radius = radius;
        d.height = height;
        d.shapeTag = tag;
        return d;
    }
    ShapeDesc at(Vector3 offset, Quaternion localRotation = Quaternion::identity()) const {
        ShapeDesc d = *this;
        d.position = offset;
        d.rotation = localRotation;
        return d;
    }
};

}  // namespace engine
