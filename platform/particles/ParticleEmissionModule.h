#pragma once

#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/particles/ParticleBurst.h"

namespace engine {

// When particles are made: steadily over time and in bursts at points of each cycle.
struct ParticleEmissionModule {
    bool enabled = true;                // off: no particles are made, default true
    float rateOverTime = 10.0f;         // particles per second (0 or less: none), default 10
    std::vector<ParticleBurst> bursts;  // default none
};

// Content form: {"enabled": true, "rateOverTime": 10, "bursts": [{"time": 0, "count": 30}]}.
template <>
struct FieldCodec<ParticleEmissionModule> : PlainCopy<ParticleEmissionModule> {
    static void read(const ContentNode& node, ParticleEmissionModule& out, LoadContext& ctx);
};

}  // namespace engine
