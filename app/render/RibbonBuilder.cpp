/*
 * Turns polylines into flat ribbons that face the camera, as one indexed triangle list shared by
 * all strips. build() empties the buffers and passes each drawable line to addStrip(), which
 * widens every point into a left and right vertex and joins neighbouring pairs with two triangles.
 * Sides depend on the camera position, so the result suits only the view it was built for.
 */
#include "app/render/RibbonBuilder.h"

namespace app {
namespace {

RibbonVertex corner(engine::Vector3 p, const engine::Color& c) {
    return RibbonVertex{{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}};
}

// Any direction across the tangent, for when the camera looks straight along the line.
engine::Vector3 anyPerpendicular(engine::Vector3 tangent) {
    engine::Vector3 side = engine::Vector3::Cross(tangent, engine::Vector3::up()).normalized();
    if (side == engine::Vector3::zero()) {
        // A tangent parallel to up gives a zero cross product, so right is tried; a zero tangent
        // fails both and gets a fixed direction.
        side = engine::Vector3::Cross(tangent, engine::Vector3::right()).normalized();
    }
    return side == engine::Vector3::zero() ? engine::Vector3::right() : side;
}

}  // namespace

void RibbonBuilder::build(const std::vector<LineStrip>& lines, engine::Vector3 cameraPosition) {
    vertices_.clear();
    indices_.clear();
    strips_ = 0;
    for (const LineStrip& line : lines) {
        if (line.points.size() >= 2 && line.width > 0.0f && line.color.a > 0.0f) {
            addStrip(line, cameraPosition);
        }
    }
}

engine::Vector3 RibbonBuilder::tangentAt(const std::vector<engine::Vector3>& points, std::size_t i) {
    // Clamping makes the ends one-sided: with three points, the tangents come from 1-0, 2-0 and
    // 2-1.
    const std::size_t before = i == 0 ? 0 : i - 1;
    const std::size_t after = i + 1 < points.size() ? i + 1 : i;
    return (points[after] - points[before]).normalized();
}

void RibbonBuilder::addStrip(const LineStrip& line, engine::Vector3 cameraPosition) {
    // Indices are absolute in the shared buffer, so after a three-point strip the next one starts
    // at 6.
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    const float halfWidth = line.width * 0.5f;
    engine::Vector3 lastSide = engine::Vector3::zero();
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        const engine::Vector3 p = line.points[i];
        const engine::Vector3 tangent = tangentAt(line.points, i);
        const engine::Vector3 toCamera = cameraPosition - p;
        engine::Vector3 side = engine::Vector3::Cross(tangent, toCamera).normalized();
        if (side == engine::Vector3::zero()) {
            // Repeated points or a view straight down the line: keep the previous width direction.
            side = lastSide != engine::Vector3::zero() ? lastSide : anyPerpendicular(tangent);
        }
        lastSide = side;
        vertices_.push_back(corner(p - side * halfWidth, line.color));
        vertices_.push_back(corner(p + side * halfWidth, line.color));
    }
    for (std::uint32_t s = 0; s + 1 < line.points.size(); ++s) {
        // Point s owns vertices a and a+1, point s+1 owns a+2 and a+3; n points yield n-1 quads.
        const std::uint32_t a = first + s * 2;
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    ++strips_;
}

}  // namespace app
