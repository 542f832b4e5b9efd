#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/math/Vector2.h"

namespace engine {

// Part of the screen a camera draws into, as fractions of the screen (origin bottom-left).
struct ViewportRect {
    float x = 0.0f;       // left edge, 0..1 of the screen width, default 0
    float y = 0.0f;       // bottom edge, 0..1 of the screen height, default 0
    float width = 1.0f;   // 0..1 of the screen width, default 1 (full width)
    float height = 1.0f;  // 0..1 of the screen height, default 1 (full height)

    // The part that lies on the screen: each edge clamped to 0..1.
    ViewportRect clampedToScreen() const;
    friend bool operator==(const ViewportRect&, const ViewportRect&) = default;
};

// Content form: [x, y, width, height].
template <>
struct FieldCodec<ViewportRect> : PlainCopy<ViewportRect> {
    static void read(const ContentNode& node, ViewportRect& out, LoadContext& ctx);
};

}  // namespace engine
