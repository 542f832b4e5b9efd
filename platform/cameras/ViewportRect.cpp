/*
 * Clips a viewport rectangle to the screen and reads one from content, accepting four finite
 * numbers with a size that is not negative.
 */
#include "platform/cameras/ViewportRect.h"

#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"

namespace engine {

ViewportRect ViewportRect::clampedToScreen() const {
    const float left = Mathf::Clamp01(x);
    const float bottom = Mathf::Clamp01(y);
    // Edges are clamped, not sizes: x -0.25 with width 0.5 gives edges 0 and 0.25, so a width of
    // 0.25.
    const float right = Mathf::Clamp01(x + width);
    const float top = Mathf::Clamp01(y + height);
    return {left, bottom, Mathf::Max(right - left, 0.0f), Mathf::Max(top - bottom, 0.0f)};
}

void FieldCodec<ViewportRect>::read(const ContentNode& node, ViewportRect& out, LoadContext& ctx) {
    if (!node.isArray() || node.size() != 4)
        return ctx.error("expected a viewport rectangle [x, y, width, height], got " + node.brief());
    float v[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const ContentNode item = node.at(i);
        // Checked before the cast below, because a value beyond float's range has no defined
        // result there.
        if (!item.isNumber() || !std::isfinite(item.asNumber()) ||
            std::fabs(item.asNumber()) > std::numeric_limits<float>::max())
            return ctx.error("expected a viewport rectangle [x, y, width, height] of finite numbers, got " +
                             node.brief());
        v[i] = static_cast<float>(item.asNumber());
    }
    if (v[2] < 0.0f || v[3] < 0.0f)
        return ctx.error("a viewport rectangle needs a width and height of 0 or more, got " + node.brief());
    // Written only after every check, so an error leaves out untouched.
    out = {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
