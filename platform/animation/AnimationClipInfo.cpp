/*
 * Reads a clip from content, either as a bare name or as an object with fields, and reports values
 * that playback could not use.
 */
#include "platform/animation/AnimationClipInfo.h"

#include <cmath>

#include "platform/core/ContentObjectReader.h"

namespace engine {

void FieldCodec<AnimationClipInfo>::read(const ContentNode& node, AnimationClipInfo& out, LoadContext& ctx) {
    if (node.isString()) {
        // Resetting first gives the short form its defaults instead of leftovers in out.
        out = AnimationClipInfo{};
        out.name = node.asString();
        return;
    }
    ContentObjectReader r(node, ctx, "a clip (a name or an object)");
    r.require("name", out.name).read("length", out.length).read("loop", out.loop).read("spin", out.spin);
    r.finish();
    // These checks apply to objects only, so a node of another kind is not also blamed for its
    // name or length.
    if (r.isObject() && out.name.empty()) r.error("name", "a clip needs a name");
    // Written as a negation so that NaN, which fails each comparison, is rejected too;
    // Animation::advance wraps time by this length.
    if (r.isObject() && !(out.length > 0.0f && std::isfinite(out.length)))
        r.error("length", "must be above 0");
}

}  // namespace engine
