/*
 * Checks how a physics world treats ids and values it must refuse. A removed body's slot is reused
 * by a second body, and stale, null and out-of-range ids are then driven through the calls that
 * change a body, after which the second body must read back as it was created. The other tests
 * feed bad values to body creation and to setters on a live body, where the answer is
 * std::invalid_argument instead of false, and check that the world keeps its earlier state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using physicstest::addBox;

TEST(PhysicsBodyHandle, StaleAndNullIdsAreRejectedWithoutTouchingTheSlotsNewOwner) {
    PhysicsWorld world;
    const BodyId old = addBox(world, {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 1.0f, 7);
    ASSERT_TRUE(world.removeBody(old));
    const BodyId reused = addBox(world, {3, 5, 0}, {0.5f, 0.5f, 0.5f}, 1.0f, 8);
    ASSERT_EQ(reused.index, old.index);  // same slot, so only the generation tells them apart
    ASSERT_NE(reused.generation, old.generation);

    // Gives the mutators one shape, so a single loop can feed them the same bad ids. The arguments
    // differ from the live body's values, so a call that reached it by index alone would show in
    // the checks after the loop: tag 99 against 8, or position {9, 9, 9} against {3, 5, 0}.
    const std::vector<std::pair<const char*, std::function<bool(BodyId)>>> calls = {
        {"removeBody", [&](BodyId id) { return world.removeBody(id); }},
        {"setPose",
         [&](BodyId id) {
             return world.setPose(id, {9, 9, 9}, Quaternion::identity());
         }},
        {"setLinearVelocity",
         [&](BodyId id) {
             return world.setLinearVelocity(id, {0, 9, 0});
         }},
        {"addForce",
         [&](BodyId id) {
             return world.addForce(id, {0, 900, 0});
         }},
        {"addExplosionForce",
         [&](BodyId id) {
             return world.addExplosionForce(id, 900, {0, 0, 0}, 0);
         }},
        {"movePosition",
         [&](BodyId id) {
             return world.movePosition(id, {9, 9, 9});
         }},
        {"setMass", [&](BodyId id) { return world.setMass(id, 0.0f); }},
        {"setEnabled", [&](BodyId id) { return world.setEnabled(id, false); }},
        {"setLayer", [&](BodyId id) { return world.setLayer(id, 5); }},
        {"setUserTag", [&](BodyId id) { return world.setUserTag(id, 99); }},
        {"setShapes", [&](BodyId id) { return world.setShapes(id, {}); }},
        {"ignoreCollision", [&](BodyId id) { return world.ignoreCollision(id, reused); }},
        {"moveCharacter",
         [&](BodyId id) {
             // This call returns an optional, so having a value stands for acceptance here.
             return world.moveCharacter(id, {1, 0, 0}).has_value();
         }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // The stale id has the live body's index and fails only on its generation; the default id
        // names no body, and index 12345 lies far beyond the one slot used here.
        EXPECT_FALSE(call(old));
        EXPECT_FALSE(call(BodyId{}));
        EXPECT_FALSE(call(BodyId{12345, 1}));
    }
    EXPECT_FALSE(world.isValid(old));
    EXPECT_FALSE(world.position(old).has_value());
    EXPECT_FALSE(world.userTag(old).has_value());
    EXPECT_TRUE(world.isValid(reused));
    EXPECT_EQ(world.position(reused), (Vector3{3, 5, 0}));
    EXPECT_EQ(world.userTag(reused), 8u);
    EXPECT_EQ(world.mass(reused), 1.0f);
    EXPECT_EQ(world.isEnabled(reused), true);
    // A count of 1 shows that removeBody with a bad id did not take out the slot's new owner.
    EXPECT_EQ(world.bodyCount(), 1u);
}

TEST(PhysicsBodyHandle, MalformedDescriptionsThrowNamingTheField) {
    struct Case {
        const char* expected;
        std::function<void(BodyDesc&)> spoil;
    };
    // Each case spoils one field of a description that is otherwise valid; the text beside it must
    // occur in the exception's message.
    const std::vector<Case> cases = {
        {"layer", [](BodyDesc& d) { d.layer = 32; }},
        {"layer", [](BodyDesc& d) { d.layer = -1; }},
        {"mass", [](BodyDesc& d) { d.mass = -1; }},
        {"mass", [](BodyDesc& d) { d.mass = NAN; }},
        {"position", [](BodyDesc& d) { d.position.x = INFINITY; }},
        {"rotation",
         [](BodyDesc& d) {
             // A quaternion of length zero cannot be normalised, so it stands for no rotation.
             d.rotation = {0, 0, 0, 0};
         }},
        {"drag", [](BodyDesc& d) { d.drag = -0.5f; }},
        {"collider 1: box half extents",
         [](BodyDesc& d) {
             // The description already holds a sphere as shape 0, so the appended shape is the one
             // the message must call collider 1. Only y is zero here: one flat side is enough to
             // be refused.
             d.shapes.push_back(ShapeDesc::box({1, 0, 1}));
         }},
        {"collider 1: sphere radius", [](BodyDesc& d) { d.shapes.push_back(ShapeDesc::sphere(-2)); }},
        {"collider 1: capsule radius", [](BodyDesc& d) { d.shapes.push_back(ShapeDesc::capsule(0, 2)); }},
        {"collider 1: position",
         [](BodyDesc& d) {
             d.shapes.push_back(ShapeDesc::sphere(1).at({NAN, 0, 0}));
         }},
    };
    PhysicsWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        BodyDesc d;
        // Built afresh for each case, so one case's bad value cannot cause the next one's throw.
        d.shapes = {ShapeDesc::sphere(0.5f)};
        d.mass = 1;
        c.spoil(d);
        try {
            world.createBody(d);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // Looks for a substring, which leaves the rest of the wording free to change.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(world.bodyCount(), 0u);
}

TEST(PhysicsBodyHandle, BadValuesForALiveBodyThrowAndLeaveItAsItWas) {
    PhysicsWorld world;
    const BodyId id = addBox(world, {0, 0, 0}, {1, 1, 1}, 2.0f);
    EXPECT_THROW(world.setLayer(id, 40), std::invalid_argument);
    EXPECT_THROW(world.setMass(id, -3), std::invalid_argument);
    EXPECT_THROW(world.setPose(id, {NAN, 0, 0}, Quaternion::identity()), std::invalid_argument);
    EXPECT_THROW(world.addForce(id, {0, INFINITY, 0}), std::invalid_argument);
    // Takes two layers and no body; 0 is a valid layer, so 32 is what must be refused.
    EXPECT_THROW(world.setLayerCollision(0, 32, false), std::invalid_argument);
    // Reading the values back after the throws shows that the checks come before the writes.
    EXPECT_EQ(world.layer(id), 0);
    EXPECT_EQ(world.mass(id), 2.0f);
    EXPECT_EQ(world.position(id), (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace engine
