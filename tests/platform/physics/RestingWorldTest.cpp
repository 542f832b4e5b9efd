// A world where most things stand still: static bodies, bodies asleep and pairs nobody hears must cost
// nothing per step, and still behave exactly as before when something moves, wakes or starts listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using physicstest::addBox;
using physicstest::addGround;
using physicstest::addSphere;
using physicstest::eventsFor;
using physicstest::kStep;
using physicstest::Near;
using physicstest::run;

bool listed(const PhysicsWorld& world, BodyId body) {
    const auto moved = world.movedBodies();
    return std::find(moved.begin(), moved.end(), body) != moved.end();
}

// What a static body does for the bodies around it, after it was changed in place.
struct StaticCase {
    std::string name;
    std::function<void(PhysicsWorld&, BodyId slab)> change;
    bool boxFalls;          // the box dropped on the slab's place falls past it
    bool rayHitsSlabPlace;  // a ray down at the slab's first place finds it
};

TEST(PhysicsRestingWorld, StaticBodiesStillCollideAnswerQueriesAndChangeInPlace) {
    const std::vector<StaticCase> cases = {
        {"left as it is", [](PhysicsWorld&, BodyId) {}, false, true},
        {"teleported away",
         [](PhysicsWorld& w, BodyId s) {
             w.setPosition(s, {30, 0, 0});
         },
         true, false},
        {"removed", [](PhysicsWorld& w, BodyId s) { w.removeBody(s); }, true, false},
        {"disabled", [](PhysicsWorld& w, BodyId s) { w.setEnabled(s, false); }, true, false},
        {"disabled and enabled",
         [](PhysicsWorld& w, BodyId s) { w.setEnabled(s, false), w.setEnabled(s, true); }, false, true},
        {"given a mass", [](PhysicsWorld& w, BodyId s) { w.setMass(s, 5.0f); }, true, false},
        {"made kinematic and moved down",
         [](PhysicsWorld& w, BodyId s) {
             w.setKinematic(s, true);
             w.movePosition(s, {0, -20, 0});
         },
         true, false},
        {"made kinematic and back",
         [](PhysicsWorld& w, BodyId s) { w.setKinematic(s, true), w.setKinematic(s, false); }, false, true},
    };
    for (const StaticCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const BodyId slab = addBox(world, {0, -0.5f, 0}, {3, 0.5f, 3}, 0.0f, 1);
        c.change(world, slab);
        const BodyId box = addBox(world, {0, 2, 0}, {0.5f, 0.5f, 0.5f}, 1.0f, 2);
        run(world, 1.5f);
        if (c.boxFalls)
            EXPECT_LT(world.position(box)->y, -2.0f);
        else
            EXPECT_NEAR(world.position(box)->y, 0.5f, 0.03f);
        world.removeBody(box);
        const auto hit = world.raycast({0.5f, 5, 0.5f}, {0, -1, 0}, 10);
        EXPECT_EQ(hit.has_value() && hit->body == slab, c.rayHitsSlabPlace);
    }
}

// A sleeping box hit by a moving ball: the contact's relative velocity counts the box at rest, however it
// came to sleep, and the ball wakes it.
TEST(PhysicsRestingWorld, ABodyAtRestMeetsWhatHitsItAtRestAndWakes) {
    for (const bool putToSleep : {true, false}) {
        SCOPED_TRACE(putToSleep ? "put to sleep" : "fell asleep");
        PhysicsWorld world;
        addGround(world);
        const BodyId box = addBox(world, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f, 2);
        if (putToSleep) {
            world.setLinearVelocity(box, {3, 0, 0});  // moving when it is stopped
            world.step(kStep);
            world.sleep(box);
        } else {
            run(world, 4.0f);
        }
        ASSERT_TRUE(*world.isSleeping(box));
        world.step(kStep);
        EXPECT_FALSE(listed(world, box)) << "a resting body is not among those moved";
        BodyDesc ballDesc;
        ballDesc.shapes = {ShapeDesc::sphere(0.25f, 3)};
        ballDesc.position = {-3, 0.5f, 0};
        ballDesc.mass = 1;
        ballDesc.useGravity = false;
        const BodyId ball = world.createBody(ballDesc);
        world.setLinearVelocity(ball, {10, 0, 0});
        std::optional<ContactEvent> enter;
        for (int i = 0; i < 40 && !enter; ++i) {
            world.step(kStep);
            for (const ContactEvent& e : eventsFor(world, ball))
                if (e.otherBody == box && e.phase == ContactPhase::Enter) enter = e;
        }
        ASSERT_TRUE(enter.has_value());
        // The ball's touch may wake the box a step before the contact; then it has barely begun to move.
        EXPECT_TRUE(Near(enter->relativeVelocity, {-10, 0, 0}, 0.25f));
        EXPECT_FALSE(*world.isSleeping(box));
        EXPECT_TRUE(listed(world, box));
        world.step(kStep);
        EXPECT_GT(world.position(box)->x, 0.0f) << "shoved along";
    }
}

// Pairs at rest that neither side reports make no events; reporting again goes on with stays, and pairs
// with an awake body are always reported.
TEST(PhysicsRestingWorld, UnreportedPairsAtRestGoQuietAndGoOnWhenReportedAgain) {
    PhysicsWorld world;
    const BodyId ground = addGround(world);
    const BodyId box = addBox(world, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f, 2);
    world.setReportsContacts(ground, false);
    world.setReportsContacts(box, false);
    world.step(kStep);
    ASSERT_EQ(eventsFor(world, box).size(), 1u) << "awake: reported all the same";
    EXPECT_EQ(eventsFor(world, box)[0].phase, ContactPhase::Enter);
    world.sleep(box);
    world.step(kStep);
    ASSERT_EQ(eventsFor(world, box).size(), 1u);
    EXPECT_EQ(eventsFor(world, box)[0].phase, ContactPhase::Exit) << "gone quiet";
    run(world, 0.2f);
    EXPECT_TRUE(world.contactEvents().empty());

    EXPECT_TRUE(world.setReportsContacts(box, true));
    EXPECT_TRUE(*world.reportsContacts(box));
    for (int i = 0; i < 3; ++i) {
        world.step(kStep);
        ASSERT_EQ(eventsFor(world, box).size(), 1u);
        EXPECT_EQ(eventsFor(world, box)[0].phase, ContactPhase::Stay) << "the contact never stopped";
        EXPECT_EQ(eventsFor(world, box)[0].otherBody, ground);
        EXPECT_GT(eventsFor(world, box)[0].pointCount, 0u);
    }
    EXPECT_TRUE(*world.isSleeping(box));

    world.setReportsContacts(box, false);
    world.step(kStep);
    ASSERT_EQ(eventsFor(world, box).size(), 1u);
    EXPECT_EQ(eventsFor(world, box)[0].phase, ContactPhase::Exit);
    world.wakeUp(box);
    world.step(kStep);
    ASSERT_EQ(eventsFor(world, box).size(), 1u);
    EXPECT_EQ(eventsFor(world, box)[0].phase, ContactPhase::Enter) << "awake again: reported";
    EXPECT_FALSE(world.setReportsContacts(BodyId{}, true));
    EXPECT_FALSE(world.reportsContacts(BodyId{}).has_value());
}

// Static triggers are outside the object array too: a resting body inside one is heard while the trigger
// reports, and not while neither side does.
TEST(PhysicsRestingWorld, AStaticTriggerHearsABodyAsleepInsideItWhileItReports) {
    PhysicsWorld world;
    addGround(world);
    BodyDesc zoneDesc;
    zoneDesc.shapes = {ShapeDesc::box({2, 2, 2}, 5)};
    zoneDesc.isTrigger = true;
    const BodyId zone = world.createBody(zoneDesc);
    const BodyId box = addBox(world, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f, 2);
    world.setReportsContacts(box, false);
    world.step(kStep);
    world.sleep(box);
    run(world, 0.1f);
    ASSERT_EQ(eventsFor(world, zone).size(), 1u);
    EXPECT_EQ(eventsFor(world, zone)[0].phase, ContactPhase::Stay);
    EXPECT_TRUE(eventsFor(world, zone)[0].isTrigger);
    world.setReportsContacts(zone, false);
    world.step(kStep);
    ASSERT_EQ(eventsFor(world, zone).size(), 1u);
    EXPECT_EQ(eventsFor(world, zone)[0].phase, ContactPhase::Exit);
    world.step(kStep);
    EXPECT_TRUE(eventsFor(world, zone).empty());
}

}  // namespace
}  // namespace engine
