/*
 * Builds ribbons from lists of points and checks the resulting vertices without drawing. Each
 * point yields two neighbouring vertices, one on either side of the line, and the tests read them
 * back in pairs to measure width, centre and facing.
 */
#include "app/render/RibbonBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app {
namespace {

engine::Vector3 position(const RibbonVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

TEST(RibbonBuilder, RibbonKeepsItsWidthAcrossTheLineAndTowardsTheCamera) {
    RibbonBuilder builder;
    const engine::Vector3 camera{2, 5, -3};
    // Four points give 4 * 2 vertices, and the three segments between them take two triangles, or
    // 6 indices, each.
    builder.build({{{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}}, 0.5f, {1, 0, 0, 1}}}, camera);
    ASSERT_EQ(builder.vertices().size(), 8u);
    EXPECT_EQ(builder.indices().size(), 3u * 6u);
    const std::vector<engine::Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vector3 a = position(builder.vertices()[i * 2]);
        const engine::Vector3 b = position(builder.vertices()[i * 2 + 1]);
        const engine::Vector3 across = b - a;
        EXPECT_NEAR(across.magnitude(), 0.5f, 1e-5f) << i;
        EXPECT_NEAR(engine::Vector3::Distance((a + b) * 0.5f, points[i]), 0.0f, 1e-5f) << i;
        // Perpendicular to the view ray, so the camera sees the full width.
        EXPECT_NEAR(engine::Vector3::Dot(across.normalized(), (camera - points[i]).normalized()), 0.0f,
                    1e-5f);
    }
}

TEST(RibbonBuilder, DegenerateInputGivesFiniteGeometryOrNone) {
    RibbonBuilder builder;
    builder.build({{{{0, 0, 0}}, 1.0f, {1, 1, 1, 1}},                        // one point
                   {{{0, 0, 0}, {0, 0, 1}}, 0.0f, {1, 1, 1, 1}},             // no width
                   {{{0, 0, 0}, {0, 0, 0}, {0, 0, 2}}, 0.2f, {1, 1, 1, 1}},  // repeated point
                   {{{0, 0, 1}, {0, 0, 5}}, 0.2f, {1, 1, 1, 1}}},            // seen end on
                  {0, 0, -1});
    // The single point and the zero width are dropped. The other two lines keep 3 + 2 points,
    // hence 10 vertices. Both run along the camera's own view ray, where line and ray give no
    // sideways direction, yet each pair must still be 0.2 apart.
    EXPECT_EQ(builder.stripCount(), 2);
    ASSERT_EQ(builder.vertices().size(), 10u);
    for (const RibbonVertex& v : builder.vertices()) {
        for (float c : v.position) EXPECT_TRUE(std::isfinite(c));
    }
    for (std::size_t i = 0; i < builder.vertices().size(); i += 2) {
        EXPECT_NEAR(
            engine::Vector3::Distance(position(builder.vertices()[i]), position(builder.vertices()[i + 1])),
            0.2f, 1e-5f);
    }
}

}  // namespace
}  // namespace app
