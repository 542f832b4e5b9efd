#pragma once

#include "platform/core/FieldCodec.h"

namespace engine {

// A number of particles emitted at once at a point of each cycle.
struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle, default 0
    int count = 30;     // particles, default 30
};

// Content form: {"time": 0, "count": 30}.
template <>
struct FieldCodec<ParticleBurst> : PlainCopy<ParticleBurst> {
    static void read(const ContentNode& node, ParticleBurst& out, LoadContext& ctx);
};

}  // namespace engine
