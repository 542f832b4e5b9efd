#pragma once

#include "platform/core/EnumNames.h"
#include "platform/core/FieldCodec.h"

namespace engine {

// Cone: out of a disc facing the object's +z, spreading up to `angle` at its rim; Sphere: outward
// from inside a ball.
enum class ParticleShapeType { Cone, Sphere };

template <>
struct EnumTable<ParticleShapeType> {
    static constexpr const char* name = "shape";
    static constexpr std::pair<const char*, ParticleShapeType> entries[] = {
        {"Cone", ParticleShapeType::Cone}, {"Sphere", ParticleShapeType::Sphere}};
};

// Where particles start and which way they fly.
struct ParticleShapeModule {
    bool enabled = true;                                // off: from the centre along +z, default true
    ParticleShapeType shape = ParticleShapeType::Cone;  // default Cone
    float angle = 25.0f;                                // cone spread from +z, degrees 0..90, default 25
    float radius = 1.0f;                                // cone base or sphere radius, world units, default 1
};

// Content form: {"shape": "Cone", "angle": 25, "radius": 1, "enabled": true}.
template <>
struct FieldCodec<ParticleShapeModule> : PlainCopy<ParticleShapeModule> {
    static void read(const ContentNode& node, ParticleShapeModule& out, LoadContext& ctx);
};

}  // namespace engine
