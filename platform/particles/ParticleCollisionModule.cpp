/*
 * Reads the collision settings from content, then reports values out of range, each under its own
 * key. The checks look at what out holds after reading, so a value kept because its key was not
 * given is checked too.
 */
#include "platform/particles/ParticleCollisionModule.h"

#include "platform/core/ContentObjectReader.h"

namespace engine {

void FieldCodec<ParticleCollisionModule>::read(const ContentNode& node, ParticleCollisionModule& out,
                                               LoadContext& ctx) {
    ContentObjectReader r(node, ctx, "the collision module");
    r.read("enabled", out.enabled)
        .read("bounce", out.bounce)
        .read("lifetimeLoss", out.lifetimeLoss)
        .read("radiusScale", out.radiusScale)
        .read("collidesWith", out.collidesWith)
        .read("sendCollisionMessages", out.sendCollisionMessages)
        .finish();
    if (!r.isObject()) return;
    // Negated comparisons catch NaN as well, since it fails both >= and <=.
    if (!(out.bounce >= 0.0f)) r.error("bounce", "must be 0 or more");
    if (!(out.lifetimeLoss >= 0.0f && out.lifetimeLoss <= 1.0f)) r.error("lifetimeLoss", "must be 0 to 1");
    if (!(out.radiusScale >= 0.0f)) r.error("radiusScale", "must be 0 or more");
}

}  // namespace engine
