/*
 * Works out a particle's colour and size from its start values and the share of its life passed,
 * and reads the end values from content.
 */
#include "platform/particles/ParticleLookModule.h"

#include <algorithm>

#include "platform/core/ContentObjectReader.h"

namespace engine {

Color ParticleLookModule::colorAt(const Color& start, float lifeShare) const {
    const Color factor = Color::Lerp(Color::white(), endColor, std::clamp(lifeShare, 0.0f, 1.0f));
    return {start.r * factor.r, start.g * factor.g, start.b * factor.b, start.a * factor.a};
}

float ParticleLookModule::sizeAt(float start, float lifeShare) const {
    return start * (1.0f + (endSize - 1.0f) * std::clamp(lifeShare, 0.0f, 1.0f));
}

void FieldCodec<ParticleLookModule>::read(const ContentNode& node, ParticleLookModule& out,
                                          LoadContext& ctx) {
    ContentObjectReader r(node, ctx, "the look module");
    r.read("endColor", out.endColor).read("endSize", out.endSize).read("glow", out.glow).finish();
    if (!r.isObject()) return;
    // Negated so that NaN is reported too.
    if (!(out.endSize >= 0.0f)) r.error("endSize", "must be 0 or more");
}

}  // namespace engine
