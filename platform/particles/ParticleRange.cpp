/*
 * Reads a start value given as one number or as a [min, max] pair, and leaves the target as it was
 * when the pair is rejected.
 */
#include "platform/particles/ParticleRange.h"

#include <cmath>
#include <limits>

namespace engine {

void FieldCodec<ParticleRange>::read(const ContentNode& node, ParticleRange& out, LoadContext& ctx) {
    float value = 0.0f;
    if (node.isNumber()) {
        FieldCodec<float>::read(node, value, ctx);
        out = ParticleRange(value);
        return;
    }
    if (!node.isArray() || node.size() != 2 || !node.at(0).isNumber() || !node.at(1).isNumber())
        return ctx.error("expected a number or [min, max], got " + node.brief());
    const double least = node.at(0).asNumber();
    const double most = node.at(1).asNumber();
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // Tested as doubles before narrowing: 1e39 is finite as a double but beyond the largest float,
    // about 3.4e38.
    if (!std::isfinite(least) || !std::isfinite(most) || std::fabs(least) > kFloatMax ||
        std::fabs(most) > kFloatMax)
        return ctx.error("number out of range: " + node.brief());
    // Equal bounds pass and give a constant.
    if (least > most) return ctx.error("min is above max in " + node.brief());
    out = ParticleRange(static_cast<float>(least), static_cast<float>(most));
}

}  // namespace engine
