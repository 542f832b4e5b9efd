/*
 * Builds a one-camera snapshot by hand and checks that toRenderFrame() carries mesh shape, surface
 * pattern and the separately passed particles into that camera's pass.
 */
#include "app/view/SceneFrame.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

TEST(SceneFrame, SurfacePatternsAndGlowingParticlesReachTheRenderer) {
    engine::FrameSnapshot snapshot;
    engine::CameraSnapshot& camera = snapshot.cameras.emplace_back();
    engine::MeshSnapshot water;
    water.shape = engine::PrimitiveShape::Plane;
    water.surface = engine::SurfacePattern::Water;
    camera.meshes.push_back(water);
    // A default mesh right after the water one shows that the pattern belongs to its own item and
    // does not carry over to the next.
    camera.meshes.push_back(engine::MeshSnapshot{});
    // The particles differ in their last field, so a glow flag fixed at either value would fail
    // one check.
    const std::vector<engine::ParticleBillboard> particles = {
        {{1, 2, 3}, 0.5f, engine::Color::red(), true}, {{0, 0, 0}, 1.0f, engine::Color::white(), false}};

    const RenderFrame frame = toRenderFrame(snapshot, particles);
    ASSERT_EQ(frame.passes.size(), 1u);
    const CameraPass& pass = frame.passes[0];
    ASSERT_EQ(pass.items.size(), 2u);
    EXPECT_EQ(pass.items[0].mesh, PrimitiveMesh::Plane);
    EXPECT_EQ(pass.items[0].surface, engine::SurfacePattern::Water);
    EXPECT_EQ(pass.items[1].surface, engine::SurfacePattern::Plain);
    ASSERT_EQ(pass.billboards.size(), 2u);
    EXPECT_TRUE(pass.billboards[0].glow);
    EXPECT_EQ(pass.billboards[0].size, 0.5f);
    EXPECT_FALSE(pass.billboards[1].glow);
}

}  // namespace
}  // namespace app::test
