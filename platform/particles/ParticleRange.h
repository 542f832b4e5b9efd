#pragma once

#include "platform/core/FieldCodec.h"

namespace engine {

// A start value drawn for each particle: a constant, or uniformly between min and max.
struct ParticleRange {
    float min = 0.0f;  // smallest value, default 0
    float max = 0.0f;  // largest value (equal to min for a constant), default 0

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float constant)
        : min(constant), max(constant) {}  // NOLINT: a constant reads as one
    constexpr ParticleRange(float least, float most) : min(least), max(most) {}

    bool isConstant() const { return min == max; }
    float largest() const { return min > max ? min : max; }
    // The value at t in 0..1 between min and max.
    float at(float t) const { return min + (max - min) * t; }
};

// Content form: a number, or [min, max].
template <>
struct FieldCodec<ParticleRange> : PlainCopy<ParticleRange> {
    static void read(const ContentNode& node, ParticleRange& out, LoadContext& ctx);
};

}  // namespace engine
