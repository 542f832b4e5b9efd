#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using physicstest::addBox;
using physicstest::addGround;
using physicstest::eventsFor;
using physicstest::kStep;
using physicstest::run;

// A trigger counts a shape inside by the shapes themselves, not their bounds: a turned box's corners, a
// sphere's curve and a capsule's ends decide, and a shape wholly inside a large volume is inside.
TEST(TriggerOverlap, AShapeIsInsideExactlyWhileTheShapesOverlap) {
    const Quaternion diamond = Quaternion::Euler(0, 45, 0);
    struct Case {
        std::string name;
        ShapeDesc trigger;
        Quaternion triggerTurn;
        ShapeDesc other;
        Vector3 at;
        bool inside;
    };
    // The diamond is a 2 m box turned 45 degrees: its faces pass 1.414 m from its centre along x + z.
    const std::vector<Case> cases = {
        {"box in the diamond's bounds, past its face",
         ShapeDesc::box({1, 1, 1}),
         diamond,
         ShapeDesc::box({0.3f, 0.3f, 0.3f}),
         {1.1f, 0, 1.1f},
         false},
        {"box just over the diamond's face",
         ShapeDesc::box({1, 1, 1}),
         diamond,
         ShapeDesc::box({0.3f, 0.3f, 0.3f}),
         {0.95f, 0, 0.95f},
         true},
        {"box wholly inside a large volume",
         ShapeDesc::box({30, 6, 30}),
         Quaternion::identity(),
         ShapeDesc::box({1, 1, 2}),
         {5, 0, -7},
         true},
        {"ball in the diamond's bounds, past its face",
         ShapeDesc::box({1, 1, 1}),
         diamond,
         ShapeDesc::sphere(0.3f),
         {1.0f, 0, 1.0f},
         false},
        {"ball into the diamond's face",
         ShapeDesc::box({1, 1, 1}),
         diamond,
         ShapeDesc::sphere(0.3f),
         {0.8f, 0, 0.8f},
         true},
        {"ball beside a spherical volume's bounds corner",
         ShapeDesc::sphere(2),
         Quaternion::identity(),
         ShapeDesc::sphere(0.4f),
         {1.8f, 1.8f, 0},
         false},
        {"capsule standing under a box, apart",
         ShapeDesc::box({1, 1, 1}),
         Quaternion::identity(),
         ShapeDesc::capsule(0.4f, 2),
         {0, -2.1f, 0},
         false},
        {"capsule standing into a box from below",
         ShapeDesc::box({1, 1, 1}),
         Quaternion::identity(),
         ShapeDesc::capsule(0.4f, 2),
         {0, -1.9f, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        BodyDesc zone;
        zone.shapes = {c.trigger};
        zone.rotation = c.triggerTurn;
        zone.isTrigger = true;
        const BodyId trigger = world.createBody(zone);
        BodyDesc visitor;
        visitor.shapes = {c.other};
        visitor.position = c.at;
        visitor.kinematic = true;
        const BodyId other = world.createBody(visitor);
        for (int i = 0; i < 3; ++i) {
            world.step(kStep);
            const auto events = eventsFor(world, trigger);
            ASSERT_EQ(events.size(), c.inside ? 1u : 0u);
            if (!c.inside) continue;
            EXPECT_EQ(events[0].otherBody, other);
            EXPECT_EQ(events[0].phase, i == 0 ? ContactPhase::Enter : ContactPhase::Stay);
            EXPECT_TRUE(events[0].isTrigger);
            EXPECT_EQ(events[0].pointCount, 0u);
        }
    }
}

TEST(TriggerOverlap, TwoTriggersAndACompoundsShapesReportEachOverlapByShape) {
    PhysicsWorld world;
    BodyDesc gates;
    gates.shapes = {ShapeDesc::box({1, 1, 1}, 31).at({-10, 0, 0}),
                    ShapeDesc::box({1, 1, 1}, 32).at({10, 0, 0})};
    gates.isTrigger = true;
    const BodyId twoGates = world.createBody(gates);
    BodyDesc zone;
    zone.shapes = {ShapeDesc::sphere(1.5f, 40)};
    zone.position = {11, 0, 0};
    zone.isTrigger = true;
    zone.kinematic = true;
    const BodyId sphereZone = world.createBody(zone);
    world.step(kStep);
    const auto events = eventsFor(world, twoGates);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].otherBody, sphereZone);
    EXPECT_EQ(events[0].shapeTag, 32u);  // the far gate only
    EXPECT_EQ(events[0].otherShapeTag, 40u);
    EXPECT_TRUE(events[0].isTrigger);
}

// Resting bodies are skipped by the solver's contact tests; a trigger still hears them every step.
TEST(TriggerOverlap, ABodyAsleepInsideATriggerStaysInside) {
    PhysicsWorld world;
    addGround(world);
    BodyDesc zone;
    zone.shapes = {ShapeDesc::box({3, 2, 3})};
    zone.position = {0, 2, 0};
    zone.isTrigger = true;
    const BodyId trigger = world.createBody(zone);
    const BodyId crate = addBox(world, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    world.step(kStep);
    ASSERT_EQ(eventsFor(world, trigger).size(), 1u);
    int stays = 0;
    for (int i = 0; i < 250; ++i) {
        world.step(kStep);
        const auto events = eventsFor(world, trigger);
        ASSERT_EQ(events.size(), 1u) << "step " << i;
        EXPECT_EQ(events[0].phase, ContactPhase::Stay);
        ++stays;
    }
    EXPECT_TRUE(*world.isSleeping(crate));
    EXPECT_EQ(stays, 250);
}

// A body that turns into a trigger while resting on the ground: the pair goes on as a trigger contact
// without points, the body no longer held up, and nothing is left of its solid contact.
TEST(TriggerOverlap, ABodyMadeATriggerWhileTouchingGoesOnWithoutPoints) {
    PhysicsWorld world;
    const BodyId ground = addGround(world);
    const BodyId crate = addBox(world, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    run(world, 0.5f);
    auto events = eventsFor(world, crate);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].isTrigger);
    EXPECT_GT(events[0].pointCount, 0u);

    world.setTrigger(crate, true);
    world.step(kStep);
    events = eventsFor(world, crate);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].otherBody, ground);
    EXPECT_TRUE(events[0].isTrigger);
    EXPECT_EQ(events[0].pointCount, 0u);
    run(world, 0.5f);
    EXPECT_LT(world.position(crate)->y, 0.0f);  // it sinks through
}

}  // namespace
}  // namespace engine
