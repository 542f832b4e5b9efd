/*
 * Reads a burst from content and then checks it: a negative time or count is reported under its
 * own key, while 0 passes.
 */
#include "platform/particles/ParticleBurst.h"

#include "platform/core/ContentObjectReader.h"

namespace engine {

void FieldCodec<ParticleBurst>::read(const ContentNode& node, ParticleBurst& out, LoadContext& ctx) {
    ContentObjectReader r(node, ctx, "a burst");
    r.read("time", out.time).read("count", out.count).finish();
    if (r.isObject() && out.time < 0.0f) r.error("time", "must be 0 or more");
    if (r.isObject() && out.count < 0) r.error("count", "must be 0 or more");
}

}  // namespace engine
