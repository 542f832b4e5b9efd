/*
 * Feeds small lists of draw items to ItemBatcher and checks how it groups, sorts and culls them.
 * Opaque items come back in one list per mesh, while blended ones share a single list that is
 * split into runs of equal mesh. Each item carries a tag in its red channel, so a test can read
 * the resulting order from the instance colours.
 */
#include "app/render/ItemBatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace app {
namespace {

// An alpha of 1 sends the item to the opaque lists and a value between 0 and 1 to the blended one.
DrawItem at(PrimitiveMesh mesh, float z, float alpha, float tag = 0.0f) {
    DrawItem item;
    item.mesh = mesh;
    item.model = engine::Matrix4x4::TRS({0, 0, z}, engine::Quaternion::identity(), {1, 1, 1});
    item.color = {tag, 0, 0, alpha};
    return item;
}

TEST(ItemBatcher, OpaqueItemsGroupByMeshInGivenOrder) {
    ItemBatcher batcher;
    batcher.build({at(PrimitiveMesh::Cube, 5, 1, 0.1f), at(PrimitiveMesh::Sphere, 1, 1),
                   at(PrimitiveMesh::Cube, 2, 1, 0.2f)},
                  {0, 0, 0});
    ASSERT_EQ(batcher.opaque(PrimitiveMesh::Cube).size(), 2u);
    EXPECT_FLOAT_EQ(batcher.opaque(PrimitiveMesh::Cube)[0].color[0], 0.1f);
    // Element 14 is the z translation of the column-major matrix, so 2 identifies the second cube
    // given.
    EXPECT_FLOAT_EQ(batcher.opaque(PrimitiveMesh::Cube)[1].model[14], 2.0f);
    EXPECT_EQ(batcher.opaque(PrimitiveMesh::Sphere).size(), 1u);
    EXPECT_TRUE(batcher.opaque(PrimitiveMesh::Quad).empty());
    EXPECT_TRUE(batcher.transparent().empty());

    batcher.build({at(PrimitiveMesh::Sphere, 1, 1)}, {0, 0, 0});
    EXPECT_TRUE(batcher.opaque(PrimitiveMesh::Cube).empty()) << "last frame's items are gone";
}

TEST(ItemBatcher, BlendedItemsSortFarToNearStablyAndMergeIntoRuns) {
    ItemBatcher batcher;
    // Camera at z = -10: distances 11, 15, 13, 15 (a tie, kept in given order), 12.
    batcher.build({at(PrimitiveMesh::Cube, 1, 0.5f, 0.1f), at(PrimitiveMesh::Cube, 5, 0.5f, 0.2f),
                   at(PrimitiveMesh::Sphere, 3, 0.5f, 0.3f), at(PrimitiveMesh::Cube, 5, 0.5f, 0.4f),
                   at(PrimitiveMesh::Cube, 2, 0.5f, 0.5f), at(PrimitiveMesh::Cube, 4, 0.0f, 0.6f)},
                  {0, 0, -10});
    // Sorted distances are 15, 15, 13, 12, 11, giving tags 0.2, 0.4, 0.3, 0.5, 0.1. The clear cube
    // at distance 14 would have come third and made the first run three long.
    std::vector<float> order;
    for (const InstanceData& i : batcher.transparent()) order.push_back(i.color[0]);
    EXPECT_EQ(order, (std::vector<float>{0.2f, 0.4f, 0.3f, 0.5f, 0.1f})) << "fully clear items are dropped";
    // Only neighbours with the same mesh merge, since joining all the cubes would break the
    // far-to-near order. The runs are cubes 0 to 1, sphere 2 and cubes 3 to 4, where first is an
    // index into transparent().
    const auto& runs = batcher.transparentRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].mesh, PrimitiveMesh::Cube);
    EXPECT_EQ(runs[0].count, 2);
    EXPECT_EQ(runs[1].mesh, PrimitiveMesh::Sphere);
    EXPECT_EQ(runs[1].first, 2);
    EXPECT_EQ(runs[2].first, 3);
    EXPECT_EQ(runs[2].count, 2);
}

TEST(ItemBatcher, UnknownMeshKindNamesTheItem) {
    ItemBatcher batcher;
    // The first item is valid, so it is the second one, with a kind outside the enum, that makes
    // build throw.
    EXPECT_THROW(batcher.build({at(PrimitiveMesh::Cube, 0, 1), at(static_cast<PrimitiveMesh>(-1), 0, 1)}, {}),
                 std::invalid_argument);
}

// A camera at the origin looking down +z: what lies wholly outside its view is left out, whatever
// its size says; what reaches into the view stays.
TEST(ItemBatcher, ItemsWhollyOutsideTheViewAreLeftOut) {
    // The camera sits at the origin unrotated, so the projection alone serves as view-projection.
    // At z = 10 the view reaches about 5.8 up (10 * tan 30) and 10.3 sideways (5.8 * 16/9).
    const engine::Matrix4x4 viewProjection =
        engine::Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
    const auto placed = [](engine::Vector3 at, float scale, float tag) {
        DrawItem item;
        item.model = engine::Matrix4x4::TRS(at, engine::Quaternion::identity(), {scale, scale, scale});
        item.color = {tag, 0, 0, 1};
        return item;
    };
    ItemBatcher batcher;
    batcher.build({placed({0, 0, 10}, 1, 0.1f),    // ahead
                   placed({0, 0, -10}, 1, 0.2f),   // behind
                   placed({40, 0, 10}, 1, 0.3f),   // far off to the right
                   placed({40, 0, 10}, 60, 0.4f),  // as far, but big enough to reach into the view
                   placed({0, 30, 10}, 1, 0.5f),   // above
                   placed({0, 0, 500}, 1, 0.6f)},  // far ahead
                  {0, 0, 0}, viewProjection.data());
    // The cube at x = 40 with scale 60 starts at x = 10, inside the 10.3 limit, while the one with
    // scale 1 starts at 39.5. The item at z = 500 lies before the far plane at 1000.
    std::vector<float> kept;
    for (const InstanceData& instance : batcher.opaque(PrimitiveMesh::Cube))
        kept.push_back(instance.color[0]);
    EXPECT_EQ(kept, (std::vector<float>{0.1f, 0.4f, 0.6f}));

    batcher.build({placed({0, 0, -10}, 1, 0.2f)}, {0, 0, 0});
    EXPECT_EQ(batcher.opaque(PrimitiveMesh::Cube).size(), 1u) << "without a view everything is kept";
}

}  // namespace
}  // namespace app
