/*
 * Reads a penetration entry from content, requiring the tag, then reports a layer or loss that is
 * out of range.
 */
#include "platform/character/PenetrationEntry.h"

#include "platform/core/ContentObjectReader.h"

namespace engine {

void FieldCodec<PenetrationEntry>::read(const ContentNode& node, PenetrationEntry& out, LoadContext& ctx) {
    ContentObjectReader r(node, ctx, "a penetration entry");
    r.require("tag", out.tag)
        .read("layer", out.layer)
        .read("damageLoss", out.damageLoss)
        .read("rangeLoss", out.rangeLoss)
        .finish();
    // A node that is not an object has no fields to range-check.
    if (!r.isObject()) return;
    if (out.layer < 0 || out.layer > 31) r.error("layer", "must be 0 to 31");
    if (out.damageLoss < 0.0f) r.error("damageLoss", "must be 0 or more");
    if (out.rangeLoss < 0.0f) r.error("rangeLoss", "must be 0 or more");
}

}  // namespace engine
