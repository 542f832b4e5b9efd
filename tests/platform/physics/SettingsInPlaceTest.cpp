// Settings changed on a body already in the world, next to what it touches: the pairs it has must follow
// the new setting at once, both those the setting forbids and those it allows again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using physicstest::addBox;
using physicstest::addGround;
using physicstest::kStep;
using physicstest::run;

struct Scene {
    PhysicsWorld& world;
    BodyId ground;
    BodyId box;
};

struct SettingCase {
    std::string name;
    float startHeight;                   // of the box's centre; 0.5 is resting on the ground
    std::function<void(Scene&)> change;  // made after a few steps, while the pair with the ground is live
    bool fallsThrough;                   // else it ends at restHeight
    float restHeight;
};

TEST(PhysicsSettingsInPlace, PairsFollowSettingsChangedWhileTouching) {
    const std::vector<SettingCase> cases = {
        {"kinematic and back, resting", 0.5f,
         [](Scene& s) {
             s.world.setKinematic(s.box, true);
             s.world.step(kStep);
             s.world.setKinematic(s.box, false);
         },
         false, 0.5f},
        {"moved to a layer that skips the ground's", 0.5f,
         [](Scene& s) {
             s.world.setLayerCollision(3, 0, false);
             s.world.setLayer(s.box, 3);
         },
         true, 0},
        {"layers stop colliding", 0.5f, [](Scene& s) { s.world.setLayerCollision(0, 0, false); }, true, 0},
        {"layers stop colliding and collide again", 0.5f,
         [](Scene& s) {
             s.world.setLayerCollision(0, 0, false);
             s.world.step(kStep);
             s.world.setLayerCollision(0, 0, true);
         },
         false, 0.5f},
        {"ground turns trigger", 0.5f, [](Scene& s) { s.world.setTrigger(s.ground, true); }, true, 0},
        {"ground turns trigger and back", 0.5f,
         [](Scene& s) {
             s.world.setTrigger(s.ground, true);
             s.world.step(kStep);
             s.world.setTrigger(s.ground, false);
         },
         false, 0.5f},
        {"pair ignored", 0.5f, [](Scene& s) { s.world.ignoreCollision(s.box, s.ground, true); }, true, 0},
        {"box becomes a larger sphere", 0.5f,
         [](Scene& s) { s.world.setShapes(s.box, {ShapeDesc::sphere(1.0f)}); }, false, 1.0f},
        {"heavier, resting", 0.5f, [](Scene& s) { s.world.setMass(s.box, 50.0f); }, false, 0.5f},
        {"vertical frozen while falling", 5.0f,
         [](Scene& s) { s.world.setConstraints(s.box, kFreezePositionY); }, false, 4.99f},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        Scene s{world, addGround(world), addBox(world, {0, c.startHeight, 0}, {0.5f, 0.5f, 0.5f}, 1.0f)};
        run(world, 0.04f);
        c.change(s);
        run(world, 1.5f);
        const float y = world.position(s.box)->y;
        if (c.fallsThrough)
            EXPECT_LT(y, -1.0f);
        else
            EXPECT_NEAR(y, c.restHeight, 0.03f);
    }
}

// Mass and motion type set in place answer forces as a body made with them does, and a body made static
// that is given a mass is simulated from then on.
TEST(PhysicsSettingsInPlace, MassAndMotionTypeChangedInPlaceActLikeBodiesMadeThatWay) {
    const auto respond = [](BodyId body, PhysicsWorld& world) {
        world.setUseGravity(body, false);
        world.addForce(body, {0, 0, 8}, ForceMode::Impulse);
        world.addTorque(body, {0, 1, 0}, ForceMode::Impulse);
        const float startZ = world.position(body)->z;
        world.step(kStep);
        return std::tuple{world.linearVelocity(body)->z, world.angularVelocity(body)->y,
                          world.position(body)->z - startZ};
    };
    PhysicsWorld world;
    const BodyId made = addBox(world, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 4.0f);
    const BodyId changed = addBox(world, {10, 0, 0}, {0.5f, 0.5f, 0.5f}, 0.0f);
    world.setMass(changed, 1.0f);
    world.setMass(changed, 4.0f);
    world.setKinematic(changed, true);
    EXPECT_FALSE(world.addForce(changed, {0, 0, 1}, ForceMode::Impulse));  // kinematic takes no forces
    world.setKinematic(changed, false);
    const auto expected = respond(made, world);
    EXPECT_FLOAT_EQ(std::get<0>(expected), 2.0f);
    EXPECT_NEAR(std::get<1>(expected), 1.5f, 0.01f);  // a 1 m cube of 4 kg: inertia 4/6
    EXPECT_NEAR(std::get<2>(expected), 2.0f * kStep, 1e-5f);
    EXPECT_EQ(respond(changed, world), expected);
}

}  // namespace
}  // namespace engine
