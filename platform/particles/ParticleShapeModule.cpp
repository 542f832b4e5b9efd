/*
 * Reads the shape module from content, then reports an angle or radius out of range;
 * ParticleSystem clamps both again when it places a particle.
 */
#include "platform/particles/ParticleShapeModule.h"

#include "platform/core/ContentObjectReader.h"

namespace engine {

void FieldCodec<ParticleShapeModule>::read(const ContentNode& node, ParticleShapeModule& out,
                                           LoadContext& ctx) {
    ContentObjectReader r(node, ctx, "the shape module");
    r.read("enabled", out.enabled)
        .read("shape", out.shape)
        .read("angle", out.angle)
        .read("radius", out.radius);
    r.finish();
    if (!r.isObject()) return;
    // NaN fails the comparisons and is reported; 0 and 90 themselves are allowed.
    if (!(out.angle >= 0.0f && out.angle <= 90.0f)) r.error("angle", "must be 0 to 90 degrees");
    if (!(out.radius >= 0.0f)) r.error("radius", "must be 0 or more");
}

}  // namespace engine
