/*
 * Checks rigid bodies straight on a PhysicsWorld, by body id and without game objects. A test
 * builds its own world, creates bodies from a descriptor or a scene helper, applies forces, moves
 * or changed settings, and then advances time with step or run. Results are read back through
 * getters that return optionals, so they are dereferenced for arithmetic or compared whole. The
 * expected numbers come from simple mechanics: mass, inertia, step length and distance. Instant
 * velocity changes are read before a step, while moves and lasting forces need one to take effect.
 */
#include <gtest/gtest.h>

#include <cmath>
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
using physicstest::run;

// Gravity and both kinds of drag are off, so the velocity of such a body changes only through what
// the test applies. Otherwise the exact speeds expected below would also have to allow for damping
// and falling.
BodyId floatingBody(PhysicsWorld& world, ShapeDesc shape, float mass, Vector3 position = {}) {
    BodyDesc d;
    d.shapes = {shape};
    d.mass = mass;
    d.position = position;
    d.useGravity = false;
    d.drag = 0;
    d.angularDrag = 0;
    return world.createBody(d);
}

// The box has half extents of 0.5, so it rests with its centre at 0.5 after a drop of 2.5 m. With
// gravity near 9.8 the first half second gives about 4.9 m/s and 1.2 m, so it is still in the air
// at the first check.
TEST(PhysicsRigidBody, FallingBoxLandsOnTheGroundAndComesToRest) {
    PhysicsWorld world;
    addGround(world);
    const BodyId box = addBox(world, {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    run(world, 0.5f);
    EXPECT_LT(world.linearVelocity(box)->y, -3.0f);  // still falling freely
    run(world, 4.0f);
    EXPECT_TRUE(Near(*world.position(box), {0, 0.5f, 0}, 0.02f));
    EXPECT_LT(world.linearVelocity(box)->magnitude(), 0.05f);
    EXPECT_EQ(world.isSleeping(box), true);
}

// Shared by the force and the torque test. The torque test reads expectedSpeed as an angular
// speed, and its ball has an inertia of 2 where the force test has a mass of 2, so both tables
// hold the same numbers.
struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, for 4 units on a 2 kg body
    bool changesAtOnce;   // visible before the step
};

// Force and Impulse divide by the mass, Acceleration and VelocityChange do not; Force and
// Acceleration are also multiplied by the step length. A mass of 2 rather than 1 is what makes the
// divided and undivided modes give different speeds.
TEST(PhysicsRigidBody, ForceModesChangeVelocityByTheirOwnRules) {
    const std::vector<ForceCase> cases = {
        {ForceMode::Force, 4.0f / 2.0f * kStep, false},
        {ForceMode::Acceleration, 4.0f * kStep, false},
        {ForceMode::Impulse, 4.0f / 2.0f, true},
        {ForceMode::VelocityChange, 4.0f, true},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsWorld world;
        const BodyId body = floatingBody(world, ShapeDesc::sphere(0.5f), 2.0f);
        ASSERT_TRUE(world.addForce(body, {4, 0, 0}, c.mode));
        // Impulse and VelocityChange can be read back right away, while Force and Acceleration are
        // held until the step and still read 0 here.
        EXPECT_FLOAT_EQ(world.linearVelocity(body)->x, c.changesAtOnce ? c.expectedSpeed : 0.0f);
        world.step(kStep);
        EXPECT_NEAR(world.linearVelocity(body)->x, c.expectedSpeed, 1e-5f);
        // If the held force were not cleared by the first step, this one would add it again and
        // double the speed. With no drag or gravity the speed must stay as it was.
        world.step(kStep);
        EXPECT_NEAR(world.linearVelocity(body)->x, c.expectedSpeed, 1e-5f);  // a force lasts one step
    }
}

TEST(PhysicsRigidBody, TorqueModesDivideByInertiaOrNot) {
    // A solid 5 kg ball of radius 1 has inertia 0.4 * 5 * 1 = 2 about any axis.
    const std::vector<ForceCase> cases = {
        {ForceMode::Force, 4.0f / 2.0f * kStep, false},
        {ForceMode::Acceleration, 4.0f * kStep, false},
        {ForceMode::Impulse, 4.0f / 2.0f, true},
        {ForceMode::VelocityChange, 4.0f, true},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsWorld world;
        // Mass 5 and inertia 2 differ on purpose: dividing the impulse of 4 by the mass would give
        // 0.8 instead of the expected 2.
        const BodyId body = floatingBody(world, ShapeDesc::sphere(1.0f), 5.0f);
        ASSERT_TRUE(world.addTorque(body, {0, 0, 4}, c.mode));
        world.step(kStep);
        EXPECT_TRUE(Near(*world.angularVelocity(body), {0, 0, c.expectedSpeed}, 1e-4f));
    }
}

TEST(PhysicsRigidBody, RelativeForceAndTorqueFollowTheBodysAxes) {
    PhysicsWorld world;
    const BodyId body = floatingBody(world, ShapeDesc::sphere(1.0f), 1.0f);
    // The rotation has to come before the pushes, because their local directions are turned by the
    // body's current rotation: (3, 0, 0) becomes (0, 0, -3). No step is needed, as VelocityChange
    // acts at once.
    world.setRotation(body, Quaternion::AngleAxis(90, Vector3::up()));  // local +x now points along world -z
    world.addRelativeForce(body, {3, 0, 0}, ForceMode::VelocityChange);
    world.addRelativeTorque(body, {2, 0, 0}, ForceMode::VelocityChange);
    EXPECT_TRUE(Near(*world.linearVelocity(body), {0, 0, -3}, 1e-5f));
    EXPECT_TRUE(Near(*world.angularVelocity(body), {0, 0, -2}, 1e-5f));
}

// Static and kinematic bodies refuse forces and velocities, and the calls report it by returning
// false. The mass of 3 does not make the kinematic body dynamic.
TEST(PhysicsRigidBody, ForcesOnlyMoveDynamicBodies) {
    PhysicsWorld world;
    const BodyId ground = addGround(world);
    BodyDesc k;
    k.shapes = {ShapeDesc::sphere(0.5f)};
    k.kinematic = true;
    k.mass = 3;
    const BodyId kinematic = world.createBody(k);
    for (BodyId id : {ground, kinematic}) {
        EXPECT_FALSE(world.addForce(id, {0, 100, 0}, ForceMode::Impulse));
        EXPECT_FALSE(world.setLinearVelocity(id, {0, 100, 0}));
    }
    // The step shows that a refused push leaves nothing behind to act later, and that gravity,
    // which is not switched off here, does not move a kinematic body.
    world.step(kStep);
    EXPECT_EQ(world.position(kinematic), (Vector3{0, 0, 0}));
}

// The speed is for an impulse of 100 on a 1 kg ball, so it equals the percentage of the blast that
// reaches it.
struct ExplosionCase {
    float bodyX;  // ball of radius 0.5 on the x axis
    float radius;
    float expectedSpeed;
};

// The fall-off is 1 - d / radius, with d measured to the ball's surface and not its centre. For
// the ball at 5.5, d is 5.5 - 0.5 = 5, which leaves half of 100. Beyond the radius the push stays
// at 0 and does not turn into a pull.
TEST(PhysicsRigidBody, ExplosionPushesAwayAndFallsOffLinearlyToTheNearestPoint) {
    const std::vector<ExplosionCase> cases = {
        {1.5f, 10, 90},    // surface 1 m away: 1 - 1/10
        {5.5f, 10, 50},    // surface 5 m away
        {10.5f, 10, 0},    // at the edge of the blast
        {-20.0f, 10, 0},   // far outside
        {-20.5f, 0, 100},  // no radius: full force anywhere
    };
    for (const ExplosionCase& c : cases) {
        SCOPED_TRACE(c.bodyX);
        PhysicsWorld world;
        const BodyId ball = floatingBody(world, ShapeDesc::sphere(0.5f), 1.0f, {c.bodyX, 0, 0});
        // The call succeeds even where the ball is out of reach and gets no speed.
        ASSERT_TRUE(world.addExplosionForce(ball, 100, {0, 0, 0}, c.radius, 0, ForceMode::Impulse));
        const Vector3 v = *world.linearVelocity(ball);
        EXPECT_NEAR(v.magnitude(), c.expectedSpeed, 1e-3f);
        // A ball that was not pushed has no direction to check. The product is positive on either
        // side of the blast: -100 * -20.5 is above 0.
        if (c.expectedSpeed > 0) {
            EXPECT_GT(v.x * c.bodyX, 0.0f);  // away from the centre
        }
        EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    }
}

TEST(PhysicsRigidBody, ExplosionUpwardsModifierLiftsWhatItPushes) {
    PhysicsWorld world;
    const BodyId ball = floatingBody(world, ShapeDesc::sphere(0.5f), 1.0f, {3, 0, 0});
    // The radius of 0 switches off the fall-off, so the whole 10 is split by direction: 10 * 3/5 =
    // 6 sideways and 10 * 4/5 = 8 upwards.
    world.addExplosionForce(ball, 10, {0, 0, 0}, 0, 4.0f, ForceMode::VelocityChange);
    // Pushed from (0, -4, 0): along (3, 4) / 5.
    EXPECT_TRUE(Near(*world.linearVelocity(ball), {6, 8, 0}, 1e-4f));
}

TEST(PhysicsRigidBody, KinematicMovePositionArrivesAtTheNextStepAndPushesADynamicBox) {
    PhysicsWorld world;
    addGround(world);
    BodyDesc pusherDesc;
    pusherDesc.shapes = {ShapeDesc::box({0.5f, 0.5f, 1.0f})};
    pusherDesc.position = {-2, 0.5f, 0};
    pusherDesc.kinematic = true;
    const BodyId pusher = world.createBody(pusherDesc);
    const BodyId crate = addBox(world, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);

    Vector3 target{-2, 0.5f, 0};
    // The pusher travels 75 * 0.05 = 3.75 m, from -2 to 1.75. The faces start 1 m apart, so it
    // meets the crate after about 20 steps and pushes it from then on.
    for (int i = 0; i < 75; ++i) {
        target.x += 0.05f;
        world.movePosition(pusher, target);
        EXPECT_NE(world.position(pusher), target);  // not before the step
        world.step(kStep);
        ASSERT_TRUE(Near(*world.position(pusher), target, 1e-5f));
    }
    // Touching boxes have their centres 0.5 + 0.5 = 1 m apart; the bound of 0.9 leaves 0.1 m for
    // overlap in the contact.
    EXPECT_GT(world.position(crate)->x, target.x + 0.9f);  // shoved ahead, not passed through
    EXPECT_NEAR(world.position(crate)->y, 0.5f, 0.05f);
}

// Gravity is off so that the dynamic body is not pulled off its target during the step; both
// motion types must then land on the same pose.
TEST(PhysicsRigidBody, MovesAskedForBetweenStepsLandExactlyAtTheNextStep) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        PhysicsWorld world;
        BodyDesc d;
        d.shapes = {ShapeDesc::box({0.5f, 0.5f, 0.5f})};
        d.kinematic = kinematic;
        d.mass = 1;
        d.useGravity = false;
        const BodyId body = world.createBody(d);
        const Quaternion turned = Quaternion::AngleAxis(30, {0, 1, 0});
        world.movePosition(body, {1, 2, 3});
        world.moveRotation(body, turned);
        EXPECT_EQ(world.position(body), (Vector3{0, 0, 0}));
        world.step(kStep);
        EXPECT_TRUE(Near(*world.position(body), {1, 2, 3}, 1e-5f));
        EXPECT_LT(Quaternion::Angle(*world.rotation(body), turned), 0.01f);
    }
}

TEST(PhysicsRigidBody, DragSlowsByOnePlusDragTimesStep) {
    PhysicsWorld world;
    const BodyId body = floatingBody(world, ShapeDesc::sphere(0.5f), 1.0f);
    world.setDrag(body, 5.0f);
    world.setLinearVelocity(body, {10, 0, 0});
    world.step(kStep);
    // With a step of 0.02, for example, 10 becomes 10 / 1.1 = 9.09. Multiplying by 1 - drag * step
    // would give 9.0 and an exponential decay 9.05, so the tolerance tells these rules apart.
    EXPECT_NEAR(world.linearVelocity(body)->x, 10.0f / (1.0f + 5.0f * kStep), 1e-3f);
}

TEST(PhysicsRigidBody, FrozenAxesIgnoreForces) {
    PhysicsWorld world;
    BodyDesc d;
    d.shapes = {ShapeDesc::box({1, 1, 1})};
    d.mass = 1;
    d.position = {0, 10, 0};
    d.constraints = kFreezePositionY | kFreezeRotation;
    const BodyId body = world.createBody(d);
    // The point is (1, 1, 0) from the centre, so the push of 5 along z has a torque of (5, -5, 0),
    // which the frozen rotation must cancel. Along z the 1 kg body gets 5 m/s, about 2.5 m in half
    // a second.
    world.addForceAtPosition(body, {0, 0, 5}, {1, 11, 0}, ForceMode::Impulse);  // off centre: would spin
    run(world, 0.5f);
    EXPECT_FLOAT_EQ(world.position(body)->y, 10.0f);  // gravity cannot pull it down
    EXPECT_GT(world.position(body)->z, 2.0f);         // z is free
    EXPECT_EQ(world.angularVelocity(body), (Vector3{0, 0, 0}));
}

TEST(PhysicsRigidBody, MotionTypeAndGravityCanChangeAtRunTime) {
    PhysicsWorld world;
    // A mass of 0 makes the box static; giving it a mass later turns the same body dynamic.
    const BodyId body = addBox(world, {0, 10, 0}, {0.5f, 0.5f, 0.5f}, 0.0f);
    run(world, 0.2f);
    EXPECT_EQ(world.position(body)->y, 10.0f);  // static

    world.setMass(body, 2.0f);
    run(world, 0.2f);
    const float afterFalling = world.position(body)->y;
    EXPECT_LT(afterFalling, 9.9f);

    world.setKinematic(body, true);
    run(world, 0.2f);
    EXPECT_EQ(world.position(body)->y, afterFalling);  // held where it was

    // The position stays exactly the same afterwards, so the speed gained in the earlier fall must
    // not come back when the body turns dynamic again. Gravity goes off before the next step, or
    // that step would already pull it down.
    world.setKinematic(body, false);
    world.setUseGravity(body, false);
    run(world, 0.2f);
    EXPECT_EQ(world.position(body)->y, afterFalling);  // dynamic but weightless

    world.setUseGravity(body, true);
    run(world, 0.2f);
    EXPECT_LT(world.position(body)->y, afterFalling - 0.1f);
}

// The boxes are staggered and tilted by different angles, so they topple and collide in many ways,
// and a small difference in one contact would spread through the pile. World and bodies are built
// anew in the same order, since a solver's result can depend on that order.
TEST(PhysicsRigidBody, SameInputsGiveBitIdenticalResults) {
    const auto simulate = [] {
        PhysicsWorld world;
        addGround(world);
        std::vector<BodyId> boxes;
        for (int i = 0; i < 30; ++i) {
            const float x = static_cast<float>(i % 5) * 0.3f;
            boxes.push_back(addBox(world,
                                   {x, 1.0f + 1.1f * static_cast<float>(i), 0.1f * static_cast<float>(i % 3)},
                                   {0.5f, 0.5f, 0.5f}, 1.0f, 0, Quaternion::AngleAxis(7.0f * i, {1, 1, 0})));
        }
        run(world, 3.0f);
        std::vector<Vector3> out;
        for (BodyId b : boxes) out.push_back(*world.position(b));
        return out;
    };
    EXPECT_EQ(simulate(), simulate());
}

}  // namespace
}  // namespace engine
