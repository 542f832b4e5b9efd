/*
 * Tests the queries of PhysicsWorld directly on bodies, without GameObjects: raycast, raycastAll,
 * linecast, overlapSphere and sphereCast. Bodies are created with known tags and layers, and hits
 * are compared with distances, points and normals worked out by hand from the shapes' sizes. Most
 * tests never step the world, so they also rely on creation, removal, teleports and changes of
 * layer or shape being visible to the next query. The table-driven tests with differing shapes
 * build a fresh world for each row, so that no row can hit another row's body.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using physicstest::addBox;
using physicstest::addGround;
using physicstest::addSphere;
using physicstest::kStep;
using physicstest::Near;

// Writes the tag over the shape's own shapeTag, so shapeTag and userTag of a hit agree. The mass
// stays at BodyDesc's default, which plays no part here because the tests using this helper never
// step the world.
BodyId addOnLayer(PhysicsWorld& world, ShapeDesc shape, Vector3 position, int layer, uint64_t tag,
                  bool trigger = false) {
    BodyDesc d;
    d.shapes = {shape};
    d.shapes[0].shapeTag = tag;
    d.position = position;
    d.layer = layer;
    d.userTag = tag;
    d.isTrigger = trigger;
    return world.createBody(d);
}

// Three walls across the +x axis: a trigger at x = 2, layer 3 at x = 4, layer 5 at x = 6.
class WallsAlongX : public ::testing::Test {
  protected:
    // The walls are 0.2 m thick, so a ray along +x meets them at 1.9, 3.9 and 5.9. The tags are
    // non-zero because the case table uses 0 for no hit.
    void SetUp() override {
        trigger = addOnLayer(world, ShapeDesc::box({0.1f, 1, 1}), {2, 0, 0}, 0, 100, true);
        near = addOnLayer(world, ShapeDesc::box({0.1f, 1, 1}), {4, 0, 0}, 3, 300);
        far = addOnLayer(world, ShapeDesc::box({0.1f, 1, 1}), {6, 0, 0}, 5, 500);
    }
    PhysicsWorld world;
    BodyId trigger, near, far;
};

TEST_F(WallsAlongX, RaycastFindsTheClosestShapeOnTheMaskedLayers) {
    struct Case {
        uint32_t mask;
        bool triggers;
        float maxDistance;
        uint64_t expectedTag;  // 0: no hit
    };
    // The rows differ in one filter at a time. With triggers on, the trigger at 1.9 m wins over
    // layer 3; without them the first hit is at 3.9 m, just beyond a limit of 3.8 and just within
    // 3.95. Layer 7 holds no wall.
    const std::vector<Case> cases = {
        {kAllLayers, false, 100, 300},   {kAllLayers, true, 100, 100},
        {1u << 5, false, 100, 500},      {(1u << 3) | (1u << 5), false, 100, 300},
        {1u << 7, false, 100, 0},        {kAllLayers, false, 3.8f, 0},  // the wall's face is 3.9 m away
        {kAllLayers, false, 3.95f, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mask " << c.mask << " triggers " << c.triggers << " max " << c.maxDistance);
        const auto hit = world.raycast({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(hit.has_value(), c.expectedTag != 0);
        if (!hit) continue;
        EXPECT_EQ(hit->shapeTag, c.expectedTag);
        EXPECT_EQ(hit->userTag, c.expectedTag);
    }
    // The direction has length 2, yet the distance must come out in metres, 3.9, and not as a
    // multiple of the direction, which would be 1.95.
    const auto hit = world.raycast({0, 0.5f, 0.25f}, {2, 0, 0});  // any length of direction
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, near);
    EXPECT_NEAR(hit->distance, 3.9f, 1e-5f);
    EXPECT_TRUE(Near(hit->point, {3.9f, 0.5f, 0.25f}, 1e-5f));
    EXPECT_TRUE(Near(hit->normal, {-1, 0, 0}, 1e-5f));
}

TEST_F(WallsAlongX, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    // No step follows the layer change; the next query must already use it.
    world.setLayer(near, kIgnoreRaycastLayer);
    EXPECT_EQ(world.raycast({0, 0, 0}, {1, 0, 0})->body, far);
    EXPECT_EQ(world.raycast({0, 0, 0}, {1, 0, 0}, 100, kAllLayers)->body, near);
}

TEST_F(WallsAlongX, RaycastAllAndLinecast) {
    std::vector<uint64_t> tags;
    for (const BodyRaycastHit& h : world.raycastAll({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, true)) {
        tags.push_back(h.shapeTag);
    }
    // The order is checked too: nearest first. The call below leaves triggers at their default,
    // which drops the one at x = 2.
    EXPECT_EQ(tags, (std::vector<uint64_t>{100, 300, 500}));
    EXPECT_EQ(world.raycastAll({0, 0, 0}, {1, 0, 0}).size(), 2u);

    EXPECT_FALSE(world.linecast({0, 0, 0}, {3.5f, 0, 0}));
    // The same segment walked from either end meets a different wall first, so the order of the
    // two points matters.
    EXPECT_EQ(world.linecast({0, 0, 0}, {10, 0, 0})->body, near);
    EXPECT_EQ(world.linecast({10, 0, 0}, {0, 0, 0})->body, far);
    EXPECT_FALSE(world.linecast({1, 0, 0}, {1, 0, 0}));  // no length, nothing hit
}

TEST_F(WallsAlongX, DisabledAndRemovedBodiesAreNotFound) {
    world.setEnabled(near, false);
    EXPECT_EQ(world.raycast({0, 0, 0}, {1, 0, 0})->body, far);
    world.removeBody(far);
    // The trigger at x = 2 is still there, but a default ray passes through it.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}));
}

TEST(PhysicsQueries, RayStartingInsideAShapeSkipsItButFindsWhatIsBeyond) {
    struct Case {
        const char* name;
        ShapeDesc shape;
        Vector3 origin;
    };
    // Capsules stand along y and their height includes the caps: with radius 0.5 and height 3 the
    // upper cap's centre is at y = 1, so (0, 1.2, 0.1) is about 0.22 m from it and inside. In the
    // last row the origin is inside only because of the turn: seen from the box's centre it is
    // about 0.49 along the long axis and 0.07 across it, within 1 and 0.2.
    const std::vector<Case> cases = {
        {"box centre", ShapeDesc::box({1, 1, 1}), {0, 0, 0}},
        {"box just inside its face", ShapeDesc::box({1, 1, 1}), {-0.999f, 0.1f, 0}},
        {"box near a corner", ShapeDesc::box({1, 1, 1}), {0.95f, 0.95f, 0.95f}},
        {"sphere centre", ShapeDesc::sphere(1), {0, 0, 0}},
        {"sphere just inside", ShapeDesc::sphere(1), {-0.999f, 0, 0}},
        {"capsule cap", ShapeDesc::capsule(0.5f, 3), {0, 1.2f, 0.1f}},
        {"rotated, offset box",
         ShapeDesc::box({1, 0.2f, 0.2f}).at({0.5f, 0, 0}, Quaternion::AngleAxis(45, {0, 0, 1})),
         {0.9f, 0.3f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        addOnLayer(world, c.shape, {0, 0, 0}, 0, 1);
        // Tall and wide enough to stand in the way of each origin above, so a miss can only mean
        // that the ray was lost in the first shape.
        const BodyId beyond = addOnLayer(world, ShapeDesc::box({0.5f, 3, 3}), {8, 0, 0}, 0, 2);
        const auto hit = world.raycast(c.origin, {1, 0, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->body, beyond);
        // raycastAll must leave out the enclosing shape as well, not just rank it behind the
        // other.
        EXPECT_EQ(world.raycastAll(c.origin, {1, 0, 0}).size(), 1u);
    }
}

TEST(PhysicsQueries, RayStartingJustOutsideAShapeHitsItsSurface) {
    struct Case {
        const char* name;
        ShapeDesc shape;
        Vector3 origin;
        Vector3 direction;
        Vector3 point;
        Vector3 normal;
    };
    // The sine and cosine of 45 degrees: the turned box has faces looking along (±s, 0, ±s), 1 m
    // from its centre.
    const float s = 0.70710678f;
    const std::vector<Case> cases = {
        {"box, 1 cm away",
         ShapeDesc::box({1, 1, 1}),
         {-1.01f, 0.1f, 0},
         {1, 0, 0},
         {-1, 0.1f, 0},
         {-1, 0, 0}},
        {"box, from above",
         ShapeDesc::box({1, 1, 1}),
         {0.3f, 3, 0.3f},
         {0, -1, 0},
         {0.3f, 1, 0.3f},
         {0, 1, 0}},
        {"sphere, 1 mm away", ShapeDesc::sphere(1), {0, 0, -1.001f}, {0, 0, 1}, {0, 0, -1}, {0, 0, -1}},
        {"capsule side", ShapeDesc::capsule(0.5f, 3), {-2, 0.5f, 0}, {1, 0, 0}, {-0.5f, 0.5f, 0}, {-1, 0, 0}},
        {"capsule cap", ShapeDesc::capsule(0.5f, 3), {0, 4, 0}, {0, -1, 0}, {0, 1.5f, 0}, {0, 1, 0}},
        {"rotated box",
         ShapeDesc::box({1, 1, 1}).at({}, Quaternion::AngleAxis(45, {0, 1, 0})),
         {-3, 0, -3},
         {s, 0, s},
         {-s, 0, -s},
         {-s, 0, -s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const BodyId body = addOnLayer(world, c.shape, {0, 0, 0}, 0, 1);
        const auto hit = world.raycast(c.origin, c.direction);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->body, body);
        EXPECT_TRUE(Near(hit->point, c.point, 1e-4f));
        EXPECT_TRUE(Near(hit->normal, c.normal, 1e-4f));
        // Worked out from origin and point, so the table needs no distance column. For the turned
        // box it is sqrt(18) - 1, about 3.24.
        EXPECT_NEAR(hit->distance, Vector3::Distance(c.origin, c.point), 1e-4f);
    }
}

TEST(PhysicsQueries, CompoundBodyReportsTheShapeThatWasHit) {
    PhysicsWorld world;
    BodyDesc d;
    // The offsets are in the body's own frame and turn with it. After the 90 degrees about y,
    // local z = 2 becomes x = 2 and local z = -2 becomes x = -2, which leaves a gap from -1.5 to
    // 1.5 for the last ray.
    d.shapes = {ShapeDesc::box({0.5f, 0.5f, 0.5f}, 7).at({0, 0, -2}),
                ShapeDesc::sphere(0.5f, 8).at({0, 0, 2})};
    d.position = {0, 0, 0};
    d.rotation = Quaternion::AngleAxis(90, {0, 1, 0});  // the sphere now sits at x = 2
    const BodyId body = world.createBody(d);
    const auto hit = world.raycast({2, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, body);
    EXPECT_EQ(hit->shapeTag, 8u);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
    EXPECT_EQ(world.raycast({-2, 5, 0}, {0, -1, 0})->shapeTag, 7u);
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}));  // between the two
}

TEST(PhysicsQueries, ShapesReplacedAtRunTimeAreWhatQueriesAndContactsSee) {
    PhysicsWorld world;
    BodyDesc d;
    d.position = {0, 3, 0};
    d.useGravity = false;
    d.mass = 1;
    const BodyId body = world.createBody(d);  // no colliders yet
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}));
    // The box's offset is relative to the body at (0, 3, 0), so a ray down at x = 3 meets the box
    // and one at x = 0 the sphere. The tags tell which was hit.
    ASSERT_TRUE(world.setShapes(
        body, {ShapeDesc::sphere(0.5f, 4), ShapeDesc::box({0.5f, 0.5f, 0.5f}, 5).at({3, 0, 0})}));
    EXPECT_EQ(world.raycast({0, 10, 0}, {0, -1, 0})->shapeTag, 4u);
    EXPECT_EQ(world.raycast({3, 10, 0}, {0, -1, 0})->shapeTag, 5u);
    // The negative radius is refused with an exception, and the swap is all or nothing: the box
    // tagged 5 must still answer afterwards.
    EXPECT_THROW(world.setShapes(body, {ShapeDesc::sphere(-1)}), std::invalid_argument);
    EXPECT_EQ(world.raycast({3, 10, 0}, {0, -1, 0})->shapeTag,
              5u);  // a rejected change leaves the old shapes
}

TEST(PhysicsQueries, QueriesSeeBodiesWhereTheLastStepOrTeleportLeftThem) {
    PhysicsWorld world;
    const BodyId ball = addSphere(world, {0, 0, 0}, 0.5f, 1.0f);
    world.setUseGravity(ball, false);
    world.setLinearVelocity(ball, {100, 0, 0});  // 2 m per step
    world.step(kStep);
    world.step(kStep);
    // Two steps of 2 m put the ball at x = 4. The ray runs straight down there, so its hit has x =
    // 4 and the check below ties the body's reported position to the place where the query found
    // it.
    const auto hit = world.raycast({4, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, world.position(ball)->x, 1e-4f);

    const BodyId wall = addBox(world, {0, 0, 0}, {1, 1, 1}, 0.0f);
    // A teleport counts without a step. The ray at x = 0 then finds neither the wall, now at 20,
    // nor the ball, which has moved on to 4.
    world.setPose(wall, {20, 0, 0}, Quaternion::identity());
    EXPECT_EQ(world.raycast({20, 5, 0}, {0, -1, 0})->body, wall);
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}));
}

TEST(PhysicsQueries, BadQueryInputFindsNothing) {
    PhysicsWorld world;
    addBox(world, {0, 0, 0}, {1, 1, 1}, 0.0f);
    // The box would be hit 4 m away, so each miss comes from the bad argument alone: no direction,
    // a negative limit, or NaN in direction or origin. An infinite limit is valid.
    EXPECT_FALSE(world.raycast({-5, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(world.raycast({-5, 0, 0}, {1, 0, 0}, -1));
    EXPECT_FALSE(world.raycast({-5, 0, 0}, {NAN, 0, 0}));
    EXPECT_FALSE(world.raycast({NAN, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(world.raycast({-5, 0, 0}, {1, 0, 0}, INFINITY));
    EXPECT_TRUE(world.overlapSphere({NAN, 0, 0}, 1).empty());
    EXPECT_TRUE(world.overlapSphere({0, 0, 0}, -1).empty());
}

TEST(PhysicsQueries, OverlapSphereNeedsRealContactNotJustBounds) {
    PhysicsWorld world;
    // A box turned 45 degrees: its bounds reach (1.41, 1.41) but its faces do not.
    const BodyId diamond = addOnLayer(
        world, ShapeDesc::box({1, 1, 1}).at({}, Quaternion::AngleAxis(45, {0, 0, 1})), {0, 0, 0}, 0, 1);
    const BodyId ball = addOnLayer(world, ShapeDesc::sphere(0.5f), {5, 0, 0}, 4, 2);
    const BodyId zone = addOnLayer(world, ShapeDesc::box({1, 1, 1}), {0, 5, 0}, 0, 3, true);
    const BodyId pill = addOnLayer(world, ShapeDesc::capsule(0.5f, 4), {-5, 0, 0}, 0, 4);
    struct Case {
        Vector3 centre;
        float radius;
        uint32_t mask;
        bool triggers;
        std::vector<BodyId> expected;
    };
    // The diamond's faces are 1 m from its centre along the diagonals: (1.2, 1.2) is 1.70 out and
    // leaves a gap of 0.70, (0.8, 0.8) is 1.13 out and leaves 0.13. The pill's upper cap centre is
    // at (-5, 1.5); the last sphere is 0.64 m from it, more than the radii's sum of 0.6, though it
    // lies inside the bounds.
    const std::vector<Case> cases = {
        {{1.2f, 1.2f, 0}, 0.2f, kAllLayers, false, {}},         // inside the bounds, 0.7 m from a face
        {{0.8f, 0.8f, 0}, 0.3f, kAllLayers, false, {diamond}},  // 0.13 m from a face
        {{3.0f, 0, 0}, 2.0f, kAllLayers, false, {diamond, ball}},
        {{3.0f, 0, 0}, 2.0f, 1u << 4, false, {ball}},
        {{0, 3.9f, 0}, 0.5f, kAllLayers, false, {}},
        {{0, 3.9f, 0}, 0.5f, kAllLayers, true, {zone}},
        {{-5.6f, 1.5f, 0}, 0.2f, kAllLayers, false, {pill}},  // beside the upper cap's centre
        {{-5.45f, 1.95f, 0}, 0.1f, kAllLayers, false, {}},    // in the bounds' corner, off the rounded cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.centre.x << "," << c.centre.y << " r " << c.radius);
        std::vector<BodyId> found;
        for (const OverlapHit& h : world.overlapSphere(c.centre, c.radius, c.mask, c.triggers)) {
            found.push_back(h.body);
        }
        // Compares order as well as content; where two bodies are expected, they stand in the
        // order of their creation.
        EXPECT_EQ(found, c.expected);
    }
}

TEST(PhysicsQueries, SphereCastMeetsFacesEdgesAndCornersWhereTheSphereFirstTouches) {
    struct Case {
        const char* name;
        ShapeDesc shape;
        Vector3 origin;
        Vector3 direction;
        float radius;
        float distance;  // travel of the centre; below 0: no hit
        Vector3 point;
        Vector3 normal;
    };
    const float s = 0.70710678f;
    // The centre passes 0.3 m outside the corner in y and in z. On contact it is 0.5 m from the
    // corner, so the x gap is sqrt(0.5² - 0.3² - 0.3²), about 0.265, and the travel 5 - 1 - 0.265
    // = 3.735.
    const float corner = std::sqrt(0.25f - 0.18f);  // x gap to a corner 0.3 m off in y and z
    const Vector3 cornerNormal = Vector3(-corner, 0.3f, 0.3f).normalized();
    // The normal points from the touched spot to the sphere's centre, which is why edges and
    // corners give slanted ones. At the edge the centre is 0.3 m above the top, so the x gap is
    // sqrt(0.25 - 0.09) = 0.4, the travel 4 - 0.4 = 3.6 and the normal (-0.4, 0.3) / 0.5. At a
    // height of 1.6 the gap of 0.6 exceeds the radius and the sphere passes.
    const std::vector<Case> cases = {
        {"box face", ShapeDesc::box({1, 1, 1}), {-5, 0, 0}, {1, 0, 0}, 0.5f, 3.5f, {-1, 0, 0}, {-1, 0, 0}},
        // The centre's ray passes over the box: only the sphere's lower side meets the top edge.
        {"box edge",
         ShapeDesc::box({1, 1, 1}),
         {-5, 1.3f, 0},
         {1, 0, 0},
         0.5f,
         3.6f,
         {-1, 1, 0},
         {-0.8f, 0.6f, 0}},
        {"box corner",
         ShapeDesc::box({1, 1, 1}),
         {-5, 1.3f, 1.3f},
         {1, 0, 0},
         0.5f,
         5 - 1 - corner,
         {-1, 1, 1},
         cornerNormal},
        {"passes over the box", ShapeDesc::box({1, 1, 1}), {-5, 1.6f, 0}, {1, 0, 0}, 0.5f, -1, {}, {}},
        {"out of reach", ShapeDesc::box({1, 1, 1}), {-5, 0, 0}, {1, 0, 0}, 0.5f, -1, {}, {}},
        {"sphere", ShapeDesc::sphere(1), {0, 0, -5}, {0, 0, 1}, 0.5f, 3.5f, {0, 0, -1}, {0, 0, -1}},
        {"capsule side",
         ShapeDesc::capsule(0.5f, 3),
         {-5, 0.5f, 0},
         {1, 0, 0},
         0.25f,
         4.25f,
         {-0.5f, 0.5f, 0},
         {-1, 0, 0}},
        {"capsule cap",
         ShapeDesc::capsule(0.5f, 3),
         {0, 5, 0},
         {0, -1, 0},
         0.5f,
         3.0f,
         {0, 1.5f, 0},
         {0, 1, 0}},
        {"rotated box",
         ShapeDesc::box({1, 1, 1}).at({}, Quaternion::AngleAxis(45, {0, 1, 0})),
         {-3, 0, -3},
         {s, 0, s},
         0.5f,
         std::sqrt(18.0f) - 1.5f,
         {-s, 0, -s},
         {-s, 0, -s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const BodyId body = addOnLayer(world, c.shape, {0, 0, 0}, 0, 1);
        // This row is picked out by its name, so renaming it would give it the long reach and a
        // hit. Its 3.4 ends 0.1 m before the 3.5 at which the same cast touches in the first row.
        const float reach = std::string(c.name) == "out of reach" ? 3.4f : 100.0f;
        const auto hit = world.sphereCast(c.origin, c.radius, c.direction, reach);
        ASSERT_EQ(hit.has_value(), c.distance >= 0);
        if (!hit) continue;
        EXPECT_EQ(hit->body, body);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_TRUE(Near(hit->point, c.point, 1e-4f));
        EXPECT_TRUE(Near(hit->normal, c.normal, 1e-4f));
    }
}

TEST(PhysicsQueries, SphereCastSkipsWhatItStartsInAndKeepsTheRayFilters) {
    PhysicsWorld world;
    // The box begins at x = 0.2, inside the sphere of radius 0.5 around the start, so every cast
    // below has to ignore it.
    addOnLayer(world, ShapeDesc::box({0.5f, 1, 1}), {0.7f, 0, 0}, 0, 1);  // 0.2 m from the start
    const BodyId zone = addOnLayer(world, ShapeDesc::box({0.1f, 1, 1}), {3, 0, 0}, 0, 2, true);
    const BodyId hidden = addOnLayer(world, ShapeDesc::box({0.1f, 1, 1}), {5, 0, 0}, kIgnoreRaycastLayer, 3);
    const BodyId wall = addOnLayer(world, ShapeDesc::box({0.5f, 3, 3}), {8, 0, 0}, 4, 4);

    // The default cast passes the trigger and the Ignore Raycast layer and stops at the wall's
    // face at 7.5, less the radius: 7.0. Asking for triggers or for all layers brings the nearer
    // bodies back.
    EXPECT_NEAR(world.sphereCast({0, 0, 0}, 0.5f, {1, 0, 0})->distance, 7.0f, 1e-4f);
    EXPECT_EQ(world.sphereCast({0, 0, 0}, 0.5f, {1, 0, 0})->body, wall);
    EXPECT_EQ(world.sphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 100, kAllLayers, true)->body, zone);
    EXPECT_EQ(world.sphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 100, kAllLayers)->body, hidden);
    EXPECT_FALSE(world.sphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 100, 1u << 7));

    // A radius of 0 does not turn the cast into a ray: it finds nothing, like a negative, NaN or
    // infinite one, although the wall is in the way.
    for (float radius : {0.0f, -1.0f, NAN, INFINITY}) {
        SCOPED_TRACE(radius);
        EXPECT_FALSE(world.sphereCast({0, 0, 0}, radius, {1, 0, 0}));
    }
    EXPECT_FALSE(world.sphereCast({0, 0, 0}, 0.5f, {0, 0, 0}));
    EXPECT_FALSE(world.sphereCast({NAN, 0, 0}, 0.5f, {1, 0, 0}));
}

}  // namespace
}  // namespace engine
