#pragma once

#include "platform/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: a corner (x, y) and a size. In UI space y points up and (x, y) is the
// lower-left corner; in the immediate-mode GUI y points down and it is the upper-left corner.
struct Rect {
    float x = 0.0f;       // left edge, default 0
    float y = 0.0f;       // bottom (UI) or top (GUI) edge, default 0
    float width = 0.0f;   // default 0
    float height = 0.0f;  // default 0

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included on the low side, excluded on the high side, so neighbours never share a point.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

}  // namespace engine
