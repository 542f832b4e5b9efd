/*
 * Fills an emission module from content without range checks; ParticleSystem treats a negative
 * rate or burst count as nothing to emit.
 */
#include "platform/particles/ParticleEmissionModule.h"

#include "platform/core/ContentObjectReader.h"

namespace engine {

void FieldCodec<ParticleEmissionModule>::read(const ContentNode& node, ParticleEmissionModule& out,
                                              LoadContext& ctx) {
    ContentObjectReader r(node, ctx, "the emission module");
    r.read("enabled", out.enabled).read("rateOverTime", out.rateOverTime).read("bursts", out.bursts).finish();
}

}  // namespace engine
