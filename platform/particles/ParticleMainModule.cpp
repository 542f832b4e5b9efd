/*
 * Reads the main settings of a particle system from content, then reports values outside their
 * range without correcting them. ParticleSystem applies its own lower bounds to the same three
 * when it uses them.
 */
#include "platform/particles/ParticleMainModule.h"

#include "platform/core/ContentObjectReader.h"

namespace engine {

void FieldCodec<ParticleMainModule>::read(const ContentNode& node, ParticleMainModule& out,
                                          LoadContext& ctx) {
    ContentObjectReader r(node, ctx, "the main module");
    r.read("duration", out.duration)
        .read("loop", out.loop)
        .read("startLifetime", out.startLifetime)
        .read("startSpeed", out.startSpeed)
        .read("startSize", out.startSize)
        .read("startColor", out.startColor)
        .read("gravityModifier", out.gravityModifier)
        .read("maxParticles", out.maxParticles)
        .read("simulationSpace", out.simulationSpace)
        .read("simulationSpeed", out.simulationSpeed)
        .read("playOnAwake", out.playOnAwake)
        .finish();
    // Without an object there are no keys to blame, so the range checks are skipped.
    if (!r.isObject()) return;
    // The negation also catches NaN.
    if (!(out.duration > 0.0f)) r.error("duration", "must be above 0");
    if (out.maxParticles < 0) r.error("maxParticles", "must be 0 or more");
    if (out.simulationSpeed < 0.0f) r.error("simulationSpeed", "must be 0 or more");
}

}  // namespace engine
