/*
 * Tests characters directly on the physics world, without components. A character is created from
 * a description and moved by explicit motions; each move returns whether it is grounded, whether
 * its sides were blocked, and a list of the shapes it touched. The tests cover sliding, steps,
 * slopes, triggers, overlap and contacts that merely rest within the skin. The last ones repeat
 * the same idle move and then change the surroundings, to show that a standing character still
 * notices the change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using physicstest::addBox;
using physicstest::addGround;
using physicstest::Near;

// Passed in the description, so the expected distances here follow from this value and not from a
// default.
constexpr float kSkin = 0.05f;
constexpr float kStandingY = 1.0f + kSkin;  // centre of a 2 m capsule standing on y = 0

// Holds a world with flat ground and one character landed on it. The settings are written out
// because the step and slope cases are chosen just under and over them.
class CharacterOnGround : public ::testing::Test {
  protected:
    void SetUp() override {
        ground = addGround(world, 0.0f, 1);
        CharacterDesc d;
        d.settings.radius = 0.5f;
        d.settings.height = 2.0f;
        d.settings.stepOffset = 0.3f;
        d.settings.slopeLimitDegrees = 45.0f;
        d.settings.skinWidth = kSkin;
        // Starts 0.3 m above its resting height, less than the 0.5 m that settling moves it down,
        // so it surely lands.
        d.position = {0, kStandingY + 0.3f, 0};
        d.userTag = 42;
        character = world.createCharacter(d);
        settle();
    }

    // Five moves of 0.1 m down. Tests call it again after setPose, so that the character has made
    // a grounded move before obstacles are added.
    void settle() {
        for (int i = 0; i < 5; ++i) world.moveCharacter(character, {0, -0.1f, 0});
    }

    // Walks with a little gravity each frame, as a game would; returns the last move's result.
    CharacterMoveResult walk(Vector3 perFrame, int frames) {
        // Dereferences the result of each move, so the character must exist and be enabled; a
        // disabled one yields no result. With zero frames the default result is returned.
        CharacterMoveResult last;
        for (int i = 0; i < frames; ++i)
            last = *world.moveCharacter(character, perFrame + Vector3{0, -0.05f, 0});
        return last;
    }

    // The id must belong to a live body, since the optional is dereferenced unchecked.
    Vector3 position() const { return *world.position(character); }

    // A ramp rising towards +x whose surface meets the ground at x = foot.
    BodyId addRamp(float degrees, float foot, uint64_t tag) {
        const float a = degrees * Mathf::Deg2Rad;
        const Vector3 along{std::cos(a), std::sin(a), 0};
        const Vector3 normal{-std::sin(a), std::cos(a), 0};
        const float halfLength = 10;
        // Start the surface a little below ground so there is no lip to trip on.
        const Vector3 surfaceCentre = Vector3{foot, 0, 0} + along * (halfLength - 0.5f);
        // The sizes are half extents, so moving the centre 0.5 m against the normal puts the top
        // face on the computed surface. The surface starts half a metre before the foot: at 30
        // degrees that end is 0.25 m under the ground.
        return addBox(world, surfaceCentre - normal * 0.5f, {halfLength, 0.5f, 3}, 0.0f, tag,
                      Quaternion::AngleAxis(degrees, {0, 0, 1}));
    }

    PhysicsWorld world;
    BodyId ground;
    BodyId character;
};

TEST_F(CharacterOnGround, StandsOnFlatGroundOneSkinAbove) {
    const auto result = world.moveCharacter(character, {0, -0.1f, 0});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isGrounded());
    EXPECT_FALSE(result->collidedSides);
    EXPECT_EQ(world.isCharacterGrounded(character), true);
    EXPECT_TRUE(Near(position(), {0, kStandingY, 0}, 0.01f));
    // A single hit, since the ground is the only other body.
    ASSERT_EQ(result->hits.size(), 1u);
    EXPECT_EQ(result->hits[0].body, ground);
    EXPECT_EQ(result->hits[0].shapeTag, 1u);
    EXPECT_TRUE(Near(result->hits[0].normal, {0, 1, 0}, 1e-3f));
    EXPECT_TRUE(Near(result->hits[0].moveDirection, {0, -1, 0}, 1e-5f));

    const auto jump = world.moveCharacter(character, {0, 0.5f, 0});
    EXPECT_FALSE(jump->isGrounded());
    // The grounded state kept in the world follows the latest move, as the result does.
    EXPECT_FALSE(*world.isCharacterGrounded(character));
    EXPECT_NEAR(position().y, kStandingY + 0.5f, 1e-4f);
}

TEST_F(CharacterOnGround, SlidesAlongAWallItWalksInto) {
    const BodyId wall = addBox(world, {2, 1, 0}, {0.5f, 2, 10}, 0.0f, 7);  // face at x = 1.5
    // Without the wall the walk would end at x = 3; with it, x stops at 1.5 - 0.5 - 0.05 = 0.95.
    CharacterMoveResult last = walk({0.1f, 0, 0.05f}, 30);
    EXPECT_TRUE(last.collidedSides);
    EXPECT_TRUE(last.isGrounded());
    EXPECT_NEAR(position().x, 1.5f - 0.5f - kSkin, 0.01f);
    EXPECT_NEAR(position().z, 30 * 0.05f, 0.01f);  // the sideways part is kept
    EXPECT_NEAR(position().y, kStandingY, 0.01f);
    const auto wallHit =
        std::find_if(last.hits.begin(), last.hits.end(), [&](auto& h) { return h.body == wall; });
    ASSERT_NE(wallHit, last.hits.end());
    EXPECT_EQ(wallHit->shapeTag, 7u);
    EXPECT_TRUE(Near(wallHit->normal, {-1, 0, 0}, 1e-3f));
    EXPECT_NEAR(wallHit->point.x, 1.5f, 0.01f);
    // The asked motion is 0.1 along x out of a length of about 0.12, a share of 0.82, or 0.89 if
    // the fall is left out; the bound holds for both.
    EXPECT_GT(wallHit->moveDirection.x, 0.5f);
}

// A move that ends within a skin of something touches it, whether or not a pass ran into it: only a fall
// here, beside what the case puts to the character's +x side.
TEST_F(CharacterOnGround, ReportsWhatItRestsAgainstWithinItsSkinWhereTheMoveEnds) {
    struct Case {
        const char* name;
        float gap;  // from the capsule's side to the thing's face
        enum { Wall, Character, Trigger, IgnoredWall } kind;
        bool touches;
    } cases[] = {{"a wall a skin away", kSkin, Case::Wall, true},
                 {"a wall just inside the skin", kSkin * 0.5f, Case::Wall, true},
                 {"a wall two skins away", 2 * kSkin, Case::Wall, false},
                 {"another character a skin away", kSkin, Case::Character, true},
                 {"a trigger a skin away", kSkin, Case::Trigger, false},
                 {"a wall it does not collide with", kSkin, Case::IgnoredWall, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capsule stands at x = 0 with radius 0.5, so its side is at 0.5. For a gap of one
        // skin the face is at 0.55 and the neighbour's centre, half a metre further, at 1.05.
        const float face = 0.5f + c.gap;
        BodyId other;
        if (c.kind == Case::Character) {
            CharacterDesc d;
            d.settings.radius = 0.5f;
            d.position = {face + 0.5f, kStandingY, 0};
            // The same tag as the box below, so one check serves both kinds of neighbour.
            d.shapeTag = 8;
            other = world.createCharacter(d);
        } else {
            BodyDesc d;
            d.shapes = {ShapeDesc::box({0.5f, 2, 2}, 8)};
            d.position = {face + 0.5f, 1, 0};
            d.isTrigger = c.kind == Case::Trigger;
            other = world.createBody(d);
            // Set before the move, so the pair is already ignored when touches are gathered.
            if (c.kind == Case::IgnoredWall) world.ignoreCollision(character, other);
        }
        // A pure fall has no sideways part that could run into the neighbour, so a touch can only
        // come from resting beside it.
        const CharacterMoveResult fall = *world.moveCharacter(character, {0, -0.05f, 0});
        EXPECT_FALSE(fall.collidedSides) << "resting beside it blocks nothing";
        EXPECT_TRUE(fall.isGrounded());
        std::vector<CharacterHit> touched;
        for (const CharacterHit& h : fall.hits)
            if (h.body == other) touched.push_back(h);
        // The ground is touched in each case as well, so only hits on the neighbour are counted.
        ASSERT_EQ(touched.size(), c.touches ? 1u : 0u);
        if (c.touches) {
            EXPECT_EQ(touched[0].shapeTag, 8u);
            EXPECT_TRUE(Near(touched[0].normal, {-1, 0, 0}, 1e-3f));
            EXPECT_NEAR(touched[0].point.x, face, 0.01f);
            EXPECT_TRUE(Near(touched[0].moveDirection, {0, -1, 0}, 1e-5f)) << "the whole move's";
        }
        // Leaves the next case with nothing but the ground and its own neighbour.
        world.removeBody(other);
    }
}

// Each shape of a body is its own touch, and a shape met by a pass and rested against at the end is
// one touch of the move.
TEST_F(CharacterOnGround, RestingTouchesNameTheShapeAndComeOncePerMove) {
    BodyDesc frame;
    // With the body's centre at x = 0, the three inner faces are at x = 0.55, x = -0.525 and z =
    // 0.65. The gaps to the capsule are one skin, half a skin and three skins, so tags 11 and 12
    // are touched and 13 is not.
    frame.shapes = {ShapeDesc::box({0.5f, 1, 1}, 11).at({1.0f + kSkin, 0, 0}),
                    ShapeDesc::box({0.5f, 1, 1}, 12).at({-1.0f - kSkin * 0.5f, 0, 0}),
                    ShapeDesc::box({1, 1, 0.5f}, 13).at({0, 0, 1.0f + 3 * kSkin})};
    frame.position = {0, 1, 0};
    world.createBody(frame);
    // A zero motion still reports what the character rests against.
    const CharacterMoveResult still = *world.moveCharacter(character, {0, 0, 0});
    std::vector<uint64_t> tags;
    for (const CharacterHit& h : still.hits) tags.push_back(h.shapeTag);
    // Sorted so that the check does not depend on the order of the hits.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<uint64_t>{1, 11, 12}))
        << "the ground, and the two sides a skin or less away";
    for (const CharacterHit& h : still.hits) {
        // With no motion there is no direction to normalise, so it stays zero.
        EXPECT_EQ(h.moveDirection, Vector3::zero());
        EXPECT_EQ(h.moveLength, 0.0f);
    }
}

TEST_F(CharacterOnGround, AWallItWalksAlongOrPressesIntoIsOneTouchOfEachMove) {
    const BodyId wall = addBox(world, {2, 1, 0}, {0.5f, 2, 10}, 0.0f, 7);  // face at x = 1.5
    // Twenty frames ask for 2 m, about twice the distance to the wall, so the character is already
    // held a skin off when the single moves begin.
    walk({0.1f, 0, 0}, 20);
    ASSERT_NEAR(position().x, 1.5f - 0.5f - kSkin, 0.01f);
    const auto wallHits = [&](const CharacterMoveResult& r) {
        return std::count_if(r.hits.begin(), r.hits.end(),
                             [&](const CharacterHit& h) { return h.body == wall; });
    };
    // Here a pass runs into the wall and the move also ends within a skin of it, and still the
    // wall counts once.
    const CharacterMoveResult pressing = walk({0.1f, 0, 0}, 1);
    EXPECT_EQ(wallHits(pressing), 1);
    EXPECT_TRUE(pressing.collidedSides);
    // Along it, no pass meets it: the touch is the one it ends in, with the move's direction and length.
    const CharacterMoveResult along = *world.moveCharacter(character, {0, 0, 0.1f});
    ASSERT_EQ(wallHits(along), 1);
    const auto hit =
        std::find_if(along.hits.begin(), along.hits.end(), [&](auto& h) { return h.body == wall; });
    EXPECT_TRUE(Near(hit->moveDirection, {0, 0, 1}, 1e-5f));
    EXPECT_NEAR(hit->moveLength, 0.1f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.5f, 0.01f);
    EXPECT_FALSE(along.collidedSides);
}

TEST_F(CharacterOnGround, ClimbsAStepNoHigherThanItsStepOffset) {
    struct Case {
        float height;
        float stride;  // per frame; long strides reach further over the edge before coming down
        bool climbs;
    };
    // The step offset is 0.3: 0.28 is just below it and 0.35 just above. The long stride at 0.35
    // guards against reaching over an edge that a short stride would not clear.
    const std::vector<Case> cases = {
        {0.1f, 0.1f, true},   {0.28f, 0.1f, true},  {0.28f, 0.5f, true},
        {0.35f, 0.1f, false}, {0.35f, 0.5f, false}, {0.6f, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "height " << c.height << " stride " << c.stride);
        // Earlier cases leave the character on or against a step, so it returns to the start and
        // settles before the new one is added.
        world.setPose(character, {0, kStandingY, 0}, Quaternion::identity());
        settle();
        const BodyId step = addBox(world, {3, c.height - 1, 0}, {1.5f, 1, 3}, 0.0f, 9);  // x from 1.5 to 4.5
        // Takes as many frames as cover 3 m, 30 at a stride of 0.1 and 6 at 0.5. Rounding keeps a
        // quotient just under a whole number from losing a frame.
        walk({c.stride, 0, 0}, static_cast<int>(std::lround(3.0f / c.stride)));
        if (c.climbs) {
            EXPECT_NEAR(position().x, 3.0f, 1e-3f);
            EXPECT_NEAR(position().y, kStandingY + c.height, 0.02f);
        } else {
            // Held a skin from the face or its top edge, whichever the capsule meets.
            EXPECT_GT(position().x, 1.5f - 0.5f - kSkin - 0.01f);
            // With the bound above this allows x from 0.94 to 1.01: 0.95 is a skin from the face,
            // and the rest is room for the rounded bottom meeting the top edge further in.
            EXPECT_LT(position().x, 1.5f - 0.5f + 0.01f);
            EXPECT_NEAR(position().y, kStandingY, 0.02f);
        }
        world.removeBody(step);
    }
}

TEST_F(CharacterOnGround, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    // The limit is 45 degrees, with 40 and 50 close on either side of it.
    for (const Case& c : {Case{20, true}, Case{40, true}, Case{50, false}, Case{65, false}}) {
        SCOPED_TRACE(c.degrees);
        world.setPose(character, {0, kStandingY, 0}, Quaternion::identity());
        settle();
        const BodyId ramp = addRamp(c.degrees, 1.0f, 5);
        const CharacterMoveResult last = walk({0.1f, 0, 0}, 40);
        if (c.climbs) {
            EXPECT_TRUE(last.isGrounded());
            // Standing on the slope: the centre is a skin plus the rounded bottom's lift above the surface.
            const float surface = (position().x - 1.0f) * std::tan(c.degrees * Mathf::Deg2Rad);
            EXPECT_GT(position().x, 3.0f);
            EXPECT_GT(position().y, kStandingY + surface - 0.1f);
        } else {
            // On a ramp too steep the centre must not even pass the foot, and the height must stay
            // near that of flat ground.
            EXPECT_LT(position().x, 1.0f);
            EXPECT_LT(position().y, kStandingY + 0.1f);
        }
        world.removeBody(ramp);
    }
}

TEST_F(CharacterOnGround, TriggersDoNotBlockAndDisabledCharactersDoNotMove) {
    BodyDesc zone;
    zone.shapes = {ShapeDesc::box({0.5f, 2, 2})};
    zone.position = {1.5f, 1, 0};
    zone.isTrigger = true;
    world.createBody(zone);
    // The zone spans x = 1 to 2, so a walk of 3 m goes right through it; arriving at exactly 3
    // shows that it cost no distance.
    const CharacterMoveResult last = walk({0.1f, 0, 0}, 30);
    EXPECT_NEAR(position().x, 3.0f, 1e-3f);
    EXPECT_FALSE(last.collidedSides);

    world.setEnabled(character, false);
    // A disabled character gives an empty result, unlike a move that was merely blocked. Its
    // position can still be read.
    EXPECT_FALSE(world.moveCharacter(character, {1, 0, 0}));
    EXPECT_NEAR(position().x, 3.0f, 1e-3f);
}

TEST_F(CharacterOnGround, IsSeenByRaysAndEntersTriggers) {
    BodyDesc zone;
    zone.shapes = {ShapeDesc::box({0.5f, 2, 2})};
    zone.position = {2, 1, 0};
    zone.isTrigger = true;
    const BodyId trigger = world.createBody(zone);
    // Asked before any step, so a new character must be visible to rays as soon as it has been
    // created and moved.
    const auto hit = world.raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, character);
    EXPECT_EQ(hit->userTag, 42u);

    // Ends at x = 2, the zone's centre, so the two clearly overlap when the world steps.
    walk({0.1f, 0, 0}, 20);
    // The enter is looked for only after a step, in the events that step leaves behind.
    world.step(0.02f);
    bool entered = false;
    // Looks for the event from the trigger's side, with the character as the other body.
    for (const ContactEvent& e : world.contactEvents())
        entered |= e.body == trigger && e.otherBody == character;
    EXPECT_TRUE(entered);
}

TEST_F(CharacterOnGround, PushesOutOfABodyThatMovedIntoIt) {
    addBox(world, {0.9f, 1, 0}, {0.5f, 2, 2}, 0.0f);  // overlaps the capsule by 0.1 m
    world.moveCharacter(character, {0, -0.05f, 0});
    // The box's face is at x = 0.4, so the centre has to back off to -0.1 or further, although the
    // motion itself was only downwards.
    EXPECT_LT(position().x, 0.4f - 0.5f + 1e-3f);
}

// Standing still, a grounded character keeps its last ground and resting contacts for as long as nothing
// near it changes; each change below must show in the very next idle move, and walking sweeps again.
TEST(IdleCharacter, SeesEveryChangeAroundItOnItsNextMove) {
    // What the first idle move after the change has to report.
    enum class Expect { GroundAndWall, GroundOnly, Falls };
    struct Case {
        const char* name;
        std::function<void(PhysicsWorld&, BodyId character, BodyId ground, BodyId wall)> change;
        Expect expect;
    } cases[] = {
        {"nothing changes", [](PhysicsWorld&, BodyId, BodyId, BodyId) {}, Expect::GroundAndWall},
        {"the wall moves away",
         [](PhysicsWorld& w, BodyId, BodyId, BodyId wall) {
             w.setPosition(wall, {2, 1, 0});
         },
         Expect::GroundOnly},
        {"the wall is removed", [](PhysicsWorld& w, BodyId, BodyId, BodyId wall) { w.removeBody(wall); },
         Expect::GroundOnly},
        {"the wall goes to a layer it does not meet",
         [](PhysicsWorld& w, BodyId, BodyId, BodyId wall) {
             // Both calls are needed: the character is on layer 0, and turning off the pair 0 and
             // 5 matters only once the wall is on layer 5.
             w.setLayerCollision(0, 5, false);
             w.setLayer(wall, 5);
         },
         Expect::GroundOnly},
        {"the pair is ignored",
         [](PhysicsWorld& w, BodyId character, BodyId, BodyId wall) { w.ignoreCollision(character, wall); },
         Expect::GroundOnly},
        {"the ground is removed",
         [](PhysicsWorld& w, BodyId, BodyId ground, BodyId) { w.removeBody(ground); }, Expect::Falls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, since some changes remove bodies or alter the layer rules.
        PhysicsWorld world;
        const BodyId ground = addGround(world, 0.0f, 1);
        CharacterDesc d;
        d.settings.skinWidth = kSkin;
        d.position = {0, kStandingY + 0.3f, 0};
        const BodyId character = world.createCharacter(d);
        // The wall's face is at x = 0.55, one skin from the capsule's side, so it is a resting
        // contact and never blocks the fall.
        const BodyId wall = addBox(world, {0.5f + kSkin + 0.5f, 1, 0}, {0.5f, 2, 2}, 0.0f, 8);
        auto touches = [&](const CharacterMoveResult& r, BodyId body) {
            return std::count_if(r.hits.begin(), r.hits.end(),
                                 [&](const CharacterHit& h) { return h.body == body; });
        };
        // Falls up to 0.4 m from 0.3 m above the resting height, so this one move lands it.
        world.moveCharacter(character, {0, -0.4f, 0});  // lands
        // Repeats the same small fall so that kept contacts come into play. Each repeat must
        // report the ground and the wall once, and the character must not creep.
        for (int frame = 0; frame < 3; ++frame) {
            const CharacterMoveResult still = *world.moveCharacter(character, {0, -0.05f, 0});
            ASSERT_TRUE(still.isGrounded());
            EXPECT_EQ(touches(still, ground), 1) << "frame " << frame;
            EXPECT_EQ(touches(still, wall), 1) << "frame " << frame;
            EXPECT_TRUE(Near(*world.position(character), {0, kStandingY, 0}, 1e-3f));
        }
        c.change(world, character, ground, wall);
        // The same motion as in the idle frames, so a different outcome can only come from the
        // change.
        const CharacterMoveResult next = *world.moveCharacter(character, {0, -0.05f, 0});
        EXPECT_EQ(next.isGrounded(), c.expect != Expect::Falls);
        if (c.expect == Expect::Falls) {
            // With the ground gone the whole 0.05 m of the move is a fall, which clears the 0.04 m
            // bound.
            EXPECT_LT(world.position(character)->y, kStandingY - 0.04f);
        } else {
            // The ground is still there in these cases, so only the wall's touch tells a kept
            // contact from a fresh one.
            EXPECT_EQ(touches(next, wall), c.expect == Expect::GroundAndWall ? 1 : 0);
        }
    }
}

TEST_F(CharacterOnGround, AnIdleCharacterThatStartsMovingSweepsAgain) {
    addBox(world, {0.5f + kSkin + 0.5f, 1, 0}, {0.5f, 2, 2}, 0.0f, 8);
    // Makes the character idle beside the wall before the first sideways motion.
    for (int frame = 0; frame < 3; ++frame) world.moveCharacter(character, {0, -0.05f, 0});
    const CharacterMoveResult away = *world.moveCharacter(character, {-0.2f, -0.05f, 0});
    EXPECT_TRUE(away.isGrounded());
    EXPECT_TRUE(Near(position(), {-0.2f, kStandingY, 0}, 1e-3f));
    // Three frames of 0.2 m from x = -0.2 would reach 0.4, but the wall's face at 0.55 holds the
    // centre at 0.55 - 0.5 - 0.05 = 0.
    const CharacterMoveResult into = walk({0.2f, 0, 0}, 3);
    EXPECT_TRUE(into.collidedSides);
    EXPECT_NEAR(position().x, 0, 1e-3f);
    // A zero motion has no down pass: it finds no ground, idle or not.
    EXPECT_FALSE(world.moveCharacter(character, {0, 0, 0})->isGrounded());
    EXPECT_TRUE(world.moveCharacter(character, {0, -0.05f, 0})->isGrounded());
    // A jump leaves the ground even from standing.
    world.moveCharacter(character, {0, -0.05f, 0});
    world.moveCharacter(character, {0, 0.5f, 0});
    EXPECT_NEAR(position().y, kStandingY + 0.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
