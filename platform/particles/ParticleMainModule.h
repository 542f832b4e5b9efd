#pragma once

#include "platform/core/EnumNames.h"
#include "platform/core/FieldCodec.h"
#include "platform/math/Color.h"
#include "platform/particles/ParticleRange.h"

namespace engine {

// Local: particles move with the system's object; World: once emitted they stay where they are put.
enum class ParticleSimulationSpace { Local, World };

template <>
struct EnumTable<ParticleSimulationSpace> {
    static constexpr const char* name = "simulation space";
    static constexpr std::pair<const char*, ParticleSimulationSpace> entries[] = {
        {"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}};
};

// The settings of a whole particle system and of each particle's start.
struct ParticleMainModule {
    float duration = 5.0f;               // seconds of one emission cycle, default 5
    bool loop = true;                    // cycles again at the end; else emission ends, default true
    ParticleRange startLifetime = 5.0f;  // seconds each particle lives, default 5
    ParticleRange startSpeed = 5.0f;     // world units per second out of the shape, default 5
    ParticleRange startSize = 1.0f;      // billboard width, world units, default 1
    Color startColor = Color::white();   // default white
    float gravityModifier = 0.0f;        // share of gravity (9.81 down) pulling particles, default 0
    int maxParticles = 1000;             // live particles at most; emission waits below it, default 1000
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;  // default Local
    float simulationSpeed = 1.0f;  // rate of the system's clock, default 1
    bool playOnAwake = true;       // plays whenever switched on, default true
};

// Content form: an object with any of the keys above, e.g. {"duration": 2, "loop": false,
// "startLifetime": [0.5, 1]}; keys not given keep their values.
template <>
struct FieldCodec<ParticleMainModule> : PlainCopy<ParticleMainModule> {
    static void read(const ContentNode& node, ParticleMainModule& out, LoadContext& ctx);
};

}  // namespace engine
