/*
 * Drives a PhysicsWorld directly, without game objects, and checks the contact events that each
 * step leaves behind. A touching pair is reported once from each body's side, and moves from Enter
 * through Stay to Exit. The tests step the world, pick out one body's events with eventsFor, and
 * compare phases, tags, normals and velocities. Events belong to the latest step, so they must be
 * read before stepping again, while changes to bodies or filters show up in the events of the next
 * step.
 */
#include <gtest/gtest.h>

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

struct PhaseCount {
    int enter = 0;
    int stay = 0;
    int exit = 0;
};

// Tallies whatever list it is given: with eventsFor it sees one body's side, with the world's
// whole list it counts both sides of a pair.
PhaseCount count(const std::vector<ContactEvent>& events) {
    PhaseCount c;
    for (const ContactEvent& e : events) {
        if (e.phase == ContactPhase::Enter) ++c.enter;
        if (e.phase == ContactPhase::Stay) ++c.stay;
        if (e.phase == ContactPhase::Exit) ++c.exit;
    }
    return c;
}

TEST(PhysicsContacts, BallHittingTheGroundReportsEnterWithUpNormalAndImpactSpeed) {
    PhysicsWorld world;
    const BodyId ground = addGround(world, 0.0f, 11);
    // The centre starts at 1.7, so the ball's lowest point is 1.2 above the ground and it falls
    // for several steps before touching.
    const BodyId ball = addSphere(world, {0, 0.5f + 1.2f, 0}, 0.5f, 1.0f, 22);
    world.setLinearVelocity(ball, {0, -6, 0});

    std::vector<ContactEvent> enter;
    float speedBefore = 0;
    for (int i = 0; i < 50 && enter.empty(); ++i) {
        // Sampled before the step, because the collision response changes the ball's velocity
        // within the step that reports Enter. The sign is flipped to give a positive downward
        // speed.
        speedBefore = -world.linearVelocity(ball)->y;
        world.step(kStep);
        enter = eventsFor(world, ball);
    }
    // Also catches the loop running out after 50 steps with no contact.
    ASSERT_EQ(enter.size(), 1u);
    const ContactEvent& e = enter[0];
    EXPECT_EQ(e.phase, ContactPhase::Enter);
    EXPECT_FALSE(e.isTrigger);
    EXPECT_EQ(e.otherBody, ground);
    EXPECT_EQ(e.shapeTag, 22u);
    EXPECT_EQ(e.otherShapeTag, 11u);
    EXPECT_EQ(e.otherUserTag, 11u);
    // Other's velocity minus this one's, as the step began: the ground rising to meet the ball.
    EXPECT_NEAR(e.relativeVelocity.y, speedBefore, 1e-4f);
    // Gravity has added to the starting 6, so the reported speed must be the one at impact and not
    // the one first set.
    EXPECT_GT(speedBefore, 6.0f);
    const auto points = world.contactPoints(e);
    ASSERT_FALSE(points.empty());
    for (const ContactPoint& p : points) {
        EXPECT_TRUE(Near(p.normal, {0, 1, 0}, 1e-3f));  // from the ground towards the ball
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        // Bounded from above only: a slight overlap gives a negative separation and is accepted.
        EXPECT_LT(p.separation, 0.05f);
    }

    // The ground gets the mirror image.
    const auto groundSide = eventsFor(world, ground);
    ASSERT_EQ(groundSide.size(), 1u);
    EXPECT_EQ(groundSide[0].otherBody, ball);
    EXPECT_NEAR(groundSide[0].relativeVelocity.y, -speedBefore, 1e-4f);
    ASSERT_FALSE(world.contactPoints(groundSide[0]).empty());
    EXPECT_TRUE(Near(world.contactPoints(groundSide[0])[0].normal, {0, -1, 0}, 1e-3f));

    world.step(kStep);
    // The at(0) call throws if the event list is empty, so a lost contact fails the test instead
    // of reading past the end.
    EXPECT_EQ(eventsFor(world, ball).at(0).phase, ContactPhase::Stay);
}

TEST(PhysicsContacts, TriggerReportsEnterOnceStayWhileInsideAndExitOnce) {
    PhysicsWorld world;
    BodyDesc zone;
    zone.shapes = {ShapeDesc::box({1, 1, 1}, 5)};
    zone.isTrigger = true;
    zone.userTag = 5;
    const BodyId trigger = world.createBody(zone);
    BodyDesc walkerDesc;
    walkerDesc.shapes = {ShapeDesc::sphere(0.25f, 6)};
    walkerDesc.position = {-3, 0, 0};
    walkerDesc.kinematic = true;
    const BodyId walker = world.createBody(walkerDesc);

    std::vector<ContactPhase> seen;
    int stepsInside = 0;
    // Runs 61 steps, taking the walker from x = -3 to x = 3. The zone reaches 1 each way and the
    // walker's radius is 0.25, so they overlap while x is between -1.25 and 1.25.
    for (int i = 0; i <= 60; ++i) {
        world.movePosition(walker, {-3.0f + 0.1f * static_cast<float>(i), 0, 0});
        world.step(kStep);
        const auto events = eventsFor(world, trigger);
        ASSERT_LE(events.size(), 1u);
        // Steps before the walker arrives and after its Exit has been reported have no events.
        if (events.empty()) continue;
        EXPECT_TRUE(events[0].isTrigger);
        EXPECT_EQ(events[0].otherBody, walker);
        // A trigger event carries no contact points.
        EXPECT_EQ(events[0].pointCount, 0u);
        if (events[0].phase == ContactPhase::Enter) {
            EXPECT_TRUE(Near(events[0].relativeVelocity, {0.1f / kStep, 0, 0}, 1e-3f));  // the walker's speed
        }
        // Repeats of the same phase are folded together, so the list ends as exactly three
        // entries; a second Enter or a flicker between phases would make it longer.
        if (seen.empty() || seen.back() != events[0].phase) seen.push_back(events[0].phase);
        if (events[0].phase == ContactPhase::Stay) ++stepsInside;
        EXPECT_EQ(eventsFor(world, walker).size(), 1u);  // the walker hears of it too
    }
    EXPECT_EQ(seen, (std::vector<ContactPhase>{ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Exit}));
    // At 0.1 per step, 2.5 of overlap is about 25 steps; the bound of 18 leaves room for Enter and
    // for inexact edges.
    EXPECT_GE(stepsInside, 18);  // 2.5 m of overlap at 0.1 m per step
    // Triggers have no contact response: the walker went straight through.
    EXPECT_FLOAT_EQ(world.position(walker)->x, 3.0f);
}

TEST(PhysicsContacts, ADynamicBodyFallsThroughATriggerAndReportsIt) {
    PhysicsWorld world;
    addGround(world);
    BodyDesc zone;
    zone.shapes = {ShapeDesc::box({2, 0.5f, 2})};
    zone.position = {0, 3, 0};
    zone.isTrigger = true;
    const BodyId trigger = world.createBody(zone);
    const BodyId ball = addSphere(world, {0, 6, 0}, 0.25f, 1.0f);
    PhaseCount total;
    // The zone spans y = 2.5 to 3.5, so a ball of radius 0.25 touches it while its centre falls
    // from 3.75 to 2.25. Totals are kept over the whole fall, since one step shows just one phase.
    for (int i = 0; i < 100; ++i) {
        world.step(kStep);
        const PhaseCount c = count(eventsFor(world, trigger));
        total.enter += c.enter;
        total.stay += c.stay;
        total.exit += c.exit;
    }
    EXPECT_EQ(total.enter, 1);
    EXPECT_EQ(total.exit, 1);
    EXPECT_GT(total.stay, 0);
    EXPECT_NEAR(world.position(ball)->y, 0.25f, 0.02f);  // landed on the ground below
}

enum class Ending { Remove, Disable };

TEST(PhysicsContacts, RemovingOrDisablingABodyEndsItsContactsWithExitEvents) {
    for (Ending ending : {Ending::Remove, Ending::Disable}) {
        SCOPED_TRACE(ending == Ending::Remove ? "remove" : "disable");
        PhysicsWorld world;
        const BodyId ground = addGround(world, 0.0f, 1);
        const BodyId box = addBox(world, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f, 2);
        // Long enough for the pair to get past Enter, so that the change below interrupts a
        // settled contact.
        run(world, 0.2f);
        ASSERT_EQ(count(eventsFor(world, ground)).stay, 1);

        if (ending == Ending::Remove) {
            world.removeBody(box);
        } else {
            world.setEnabled(box, false);
        }
        EXPECT_EQ(count(eventsFor(world, ground)).stay, 1);  // the last step's events still read safely
        world.step(kStep);
        const auto groundEvents = eventsFor(world, ground);
        ASSERT_EQ(groundEvents.size(), 1u);
        EXPECT_EQ(groundEvents[0].phase, ContactPhase::Exit);
        EXPECT_EQ(groundEvents[0].otherBody, box);
        // The Exit event still carries the other body's tags, even when that body has been
        // removed.
        EXPECT_EQ(groundEvents[0].otherUserTag, 2u);
        EXPECT_EQ(groundEvents[0].otherShapeTag, 2u);
        // The old id still finds the box's own side of the Exit after removal.
        EXPECT_EQ(count(eventsFor(world, box)).exit, 1);
        world.step(kStep);
        // Exit is reported for one step and not repeated.
        EXPECT_TRUE(world.contactEvents().empty());

        if (ending == Ending::Disable) {
            world.setEnabled(box, true);
            world.step(kStep);
            // Enabling the box again starts a new contact with Enter; the earlier one is not
            // resumed as Stay.
            EXPECT_EQ(count(eventsFor(world, ground)).enter, 1);
        }
    }
}

TEST(PhysicsContacts, IgnoredPairsAndLayersThatDoNotCollidePassThrough) {
    enum class Separation { IgnorePair, LayerMatrix };
    for (Separation how : {Separation::IgnorePair, Separation::LayerMatrix}) {
        SCOPED_TRACE(how == Separation::IgnorePair ? "ignore pair" : "layer matrix");
        PhysicsWorld world;
        const BodyId ground = addGround(world);
        const BodyId box = addBox(world, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
        // Stands 5 away as a control: neither filter names it, so it must keep resting on the
        // ground.
        const BodyId other = addBox(world, {5, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
        run(world, 0.2f);  // resting: the pair is already in contact
        if (how == Separation::IgnorePair) {
            ASSERT_TRUE(world.ignoreCollision(box, ground));
            // Asked with the bodies swapped, to show that an ignored pair has no order. The layer
            // check below does the same with 0 and 8.
            EXPECT_TRUE(world.isCollisionIgnored(ground, box));
        } else {
            world.setLayer(box, 8);
            world.setLayerCollision(8, 0, false);
            EXPECT_FALSE(world.layersCollide(0, 8));
        }
        world.step(kStep);
        // Filtering out a pair that already touches ends the contact with an Exit on the next
        // step.
        EXPECT_EQ(count(eventsFor(world, box)).exit, 1);
        run(world, 0.5f);
        EXPECT_LT(world.position(box)->y, -0.5f);            // fell through
        EXPECT_NEAR(world.position(other)->y, 0.5f, 0.01f);  // the rest still collide
        EXPECT_TRUE(eventsFor(world, box).empty());

        // Put back with its bottom face at -0.05, slightly inside the ground, so the restored
        // contact has to push it up to 0.5.
        world.setPose(box, {0, 0.45f, 0}, Quaternion::identity());
        // Without this the box would keep the speed gained in its fall and drive on into the
        // ground.
        world.setLinearVelocity(box, {0, 0, 0});
        if (how == Separation::IgnorePair) {
            world.ignoreCollision(box, ground, false);
        } else {
            world.setLayerCollision(8, 0, true);
        }
        run(world, 0.5f);
        EXPECT_NEAR(world.position(box)->y, 0.5f, 0.02f);  // collides again
    }
}

TEST(PhysicsContacts, EachShapeOfACompoundBodyReportsItsOwnTag) {
    PhysicsWorld world;
    addGround(world, 0.0f, 1);
    BodyDesc d;
    d.mass = 2;
    // Both shapes reach 0.5 below the body's centre, so the body drops 0.1 and comes to rest on
    // the two of them level.
    d.position = {0, 0.6f, 0};
    d.shapes = {ShapeDesc::box({0.5f, 0.5f, 0.5f}, 10).at({-2, 0, 0}),
                ShapeDesc::sphere(0.5f, 20).at({2, 0, 0})};
    const BodyId dumbbell = world.createBody(d);
    run(world, 1.0f);
    std::vector<uint64_t> tags;
    for (const ContactEvent& e : eventsFor(world, dumbbell)) {
        EXPECT_EQ(e.phase, ContactPhase::Stay);
        tags.push_back(e.shapeTag);
    }
    // The order is compared too: events are expected in the order in which the shapes were listed.
    EXPECT_EQ(tags, (std::vector<uint64_t>{10, 20}));
    EXPECT_NEAR(world.position(dumbbell)->y, 0.5f, 0.02f);
}

TEST(PhysicsContacts, ChangesMadeWhileReadingEventsApplyToTheNextStep) {
    PhysicsWorld world;
    addGround(world);
    std::vector<BodyId> boxes;
    // Centres are 2 apart and each box is 1 wide, so the boxes touch the ground but not each
    // other, giving four pairs.
    for (int i = 0; i < 4; ++i) boxes.push_back(addBox(world, {2.0f * i, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f));
    run(world, 0.2f);
    // Remove every body named in the events while walking over them.
    const std::size_t before = world.contactEvents().size();
    // The loop walks the world's own list, so removeBody must leave that list alone. The ground is
    // named once for each box, so it must also accept a body that is already gone.
    for (const ContactEvent& e : world.contactEvents()) world.removeBody(e.body);
    EXPECT_EQ(world.contactEvents().size(), before);
    EXPECT_EQ(world.bodyCount(), 0u);
    world.step(kStep);
    EXPECT_EQ(count(world.contactEvents()).exit, 8);  // both sides of four pairs
}

}  // namespace
}  // namespace engine
