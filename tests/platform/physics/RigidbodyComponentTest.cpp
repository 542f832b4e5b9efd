/*
 * Tests the Rigidbody component on game objects in a running engine, where poses pass both ways
 * between transforms and physics bodies. The fixture supplies the engine and helpers that make
 * objects with colliders, and dynamic gives an object its Rigidbody. A test then sets properties,
 * pushes or moves the body, lets time pass with step or runFor, and compares component, transform
 * and raycast results. Only one engine may run at a time, so tests that loop over cases drop the
 * old one before starting the next, and the determinism test at the end starts its own without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestEngine.h"
#include "tests/platform/physics/PhysicsComponentScene.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::RigidbodyConstraints;
using RigidbodyComponent = PhysicsScene;

TEST_F(RigidbodyComponent, FallingBodyLandsAndItsTransformFollows) {
    ground();
    GameObject& crate = box("Crate", {0, 3, 0});
    Rigidbody& rb = dynamic(crate);
    step();
    EXPECT_LT(crate.transform().position().y, 3.0f);  // the first fixed step already moved it
    runFor(3.0);
    EXPECT_TRUE(Near(crate.transform().position(), {0, 0.5f, 0}, 0.03f));
    // The component and the transform must report the same pose once the step has written the
    // result back, hence the much tighter tolerance than for the landing height.
    EXPECT_TRUE(Near(rb.position(), crate.transform().position(), 1e-5f));
    EXPECT_LT(rb.velocity().magnitude(), 0.05f);
}

TEST_F(RigidbodyComponent, ScaleAndChildCollidersMakeUpTheBodyShape) {
    GameObject& floor = ground();
    // A root scaled twice: its unit box is 2 m tall and rests with its centre 1 m up.
    GameObject& big = box("Big", {-5, 4, 0});
    // The collider size stays at 1 and the scale doubles it, so the half height is 1 and the box
    // rests with its centre at 1.
    big.transform().SetLocalScale({2, 2, 2});
    dynamic(big);
    // A root without a collider of its own, carried by a child box 1 m below it.
    GameObject& carrier = make("Carrier");
    carrier.transform().SetPosition({5, 4, 0});
    // The Rigidbody is added while the carrier has no collider at all, so the body has to take in
    // the child's collider when it joins later.
    Rigidbody& carried = dynamic(carrier);
    GameObject& foot = box("Foot", {5, 3, 0});
    // Foot was placed in world space before it got its parent, and it must keep that place, 1 m
    // below the carrier. It rests with its centre at 0.5, which puts the carrier at 1.5.
    foot.transform().SetParent(&carrier.transform());
    runFor(3.0);
    EXPECT_NEAR(big.transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(carrier.transform().position().y, 1.5f, 0.03f);
    // A collider finds its Rigidbody on a parent too; one with no Rigidbody above it, like the
    // floor's, is static and reports null.
    EXPECT_EQ(foot.GetComponent<BoxCollider>()->attachedRigidbody(), &carried);
    EXPECT_EQ(floor.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(RigidbodyComponent, MovingTheTransformTeleportsTheBody) {
    ground();
    GameObject& crate = box("Crate", {0, 0.5f, 0});
    Rigidbody& rb = dynamic(crate);
    // The crate is left to rest on the ground first, so the teleport also has to work on a body
    // that has settled.
    runFor(0.5);
    crate.transform().SetPosition({10, 5, 0});
    step();
    EXPECT_NEAR(rb.position().x, 10.0f, 1e-4f);
    // One step of falling from rest is only millimetres: about 9.8 * 0.02 * 0.02 = 0.004 m. The
    // narrow range from 4.9 to 5 therefore shows that the fall began at the new height.
    EXPECT_GT(rb.position().y, 4.9f);  // it falls from the new place
    EXPECT_LT(rb.position().y, 5.0f);
    runFor(3.0);
    EXPECT_TRUE(Near(crate.transform().position(), {10, 0.5f, 0}, 0.03f));
}

TEST_F(RigidbodyComponent, StaticColliderFollowsItsTransform) {
    GameObject& wall = box("Wall", {0, 0, 0});
    wall.transform().SetPosition({0, 0, 8});
    step();
    // The wall's near face is at 8 - 0.5 = 7.5, within the ray's 10 m. The ray the other way must
    // find nothing.
    EXPECT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, -1}, 10));
}

// Moves a kinematic body every fixed step, through MovePosition or through its transform.
class Pusher : public engine::Behaviour {
  public:
    bool useTransform = false;
    void FixedUpdate() override {
        // Starts from the transform, so it relies on the previous step having written its move
        // back there. At 2 m/s and a fixed step of 0.02 it advances 0.04 m a step, which makes 4 m
        // in the 2 s of the test.
        const Vector3 next = transform().position() + Vector3{2.0f * engine::Time::fixedDeltaTime(), 0, 0};
        if (useTransform)
            transform().SetPosition(next);
        else
            GetComponent<Rigidbody>()->MovePosition(next);
    }
};

// Both ways of moving a kinematic body must push the crate: asking the body to move, or writing
// the transform and letting the physics pick that up.
TEST_F(RigidbodyComponent, KinematicBodyPushesWhatIsInItsWay) {
    for (bool useTransform : {false, true}) {
        SCOPED_TRACE(useTransform ? "moved through its transform" : "moved with MovePosition");
        engine_.reset();  // one engine at a time: the old one must go before the next starts
        engine_ = testing_support::startEngine();
        ground();
        GameObject& paddle = box("Paddle", {-2, 0.5f, 0});
        Rigidbody& kinematic = dynamic(paddle);
        kinematic.SetIsKinematic(true);
        // The flag is set right after the component is added, before time runs, so the first
        // FixedUpdate already takes the chosen path.
        paddle.AddComponent<Pusher>().useTransform = useTransform;
        GameObject& crate = box("Crate", {0, 0.5f, 0});
        dynamic(crate);
        runFor(2.0);
        // The paddle travelled 4 m and took the crate along in front of it.
        EXPECT_NEAR(paddle.transform().position().x, 2.0f, 0.05f);
        EXPECT_NEAR(kinematic.position().x, 2.0f, 0.05f);
        // The paddle ends at 2 and the two half widths add 1, so a pushed crate is near 3; the
        // bound leaves 0.2 m of slack.
        EXPECT_GT(crate.transform().position().x, 2.8f);
    }
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    Vector3 expectedVelocity;  // after one step, for a 2 kg body and a push of (4, 0, 0)
};

// The velocity is read after a step, so modes that act at once and modes that wait for the step
// are checked alike. For Force that is 4 / 2 * 0.02 = 0.04 m/s.
TEST_F(RigidbodyComponent, ForceModesChangeVelocityAsDescribed) {
    const ForceCase cases[] = {
        {"Force", ForceMode::Force, {4.0f / 2 * 0.02f, 0, 0}},
        {"Acceleration", ForceMode::Acceleration, {4.0f * 0.02f, 0, 0}},
        {"Impulse", ForceMode::Impulse, {4.0f / 2, 0, 0}},
        {"VelocityChange", ForceMode::VelocityChange, {4.0f, 0, 0}},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.reset();  // one engine at a time: the old one must go before the next starts
        engine_ = testing_support::startEngine();
        GameObject& puck = box("Puck", {0, 0, 0});
        Rigidbody& rb = dynamic(puck, 2.0f);
        // The whole vector is compared, so gravity would add a downward part and fail the check.
        rb.SetUseGravity(false);
        rb.AddForce({4, 0, 0}, c.mode);
        step();
        EXPECT_TRUE(Near(rb.velocity(), c.expectedVelocity, 1e-4f));
    }
}

TEST_F(RigidbodyComponent, TorqueExplosionAndConstraints) {
    GameObject& wheel = ball("Wheel", {0, 0, 0});
    Rigidbody& spun = dynamic(wheel);
    spun.SetUseGravity(false);
    // Angular drag would slow the wheel during the step and leave it below 3.
    spun.SetAngularDrag(0);
    spun.AddRelativeTorque({0, 3, 0}, ForceMode::VelocityChange);
    step();
    EXPECT_TRUE(Near(spun.angularVelocity(), {0, 3, 0}, 1e-4f));

    GameObject& near = box("Near", {2, 0, 0});
    Rigidbody& pushed = dynamic(near);
    pushed.SetUseGravity(false);
    // The blast has an upwards modifier of 1 and would lift the box. With y frozen, that part is
    // dropped while the push along x remains, and the checks on y ask for exactly 0.
    pushed.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    pushed.AddExplosionForce(10, {0, 0, 0}, 5, 1, ForceMode::VelocityChange);
    runFor(0.2);
    EXPECT_GT(pushed.velocity().x, 0.5f);
    EXPECT_EQ(pushed.velocity().y, 0.0f);  // the upward part is frozen out
    EXPECT_EQ(near.transform().position().y, 0.0f);
    EXPECT_TRUE(Near(pushed.angularVelocity(), {0, 0, 0}, 1e-6f));
}

TEST_F(RigidbodyComponent, OffCentreAndLocalForcesAndMovesOfRotation) {
    GameObject& bar = box("Bar", {0, 0, 0}, {4, 0.2f, 0.2f});
    Rigidbody& rb = dynamic(bar);
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0);
    // No step runs between this and the local force below, so the force must already use the new
    // rotation.
    bar.transform().SetRotation(engine::Quaternion::AngleAxis(90, {0, 1, 0}));  // local x is world -z
    rb.AddRelativeForce({1, 0, 0}, ForceMode::VelocityChange);
    // The local push gives (0, 0, -1) and this impulse on the 1 kg bar gives (0, 0, 1). They
    // cancel out only if the first was turned into world space correctly.
    rb.AddForceAtPosition({0, 0, 1}, {0, 0, 0}, ForceMode::Impulse);  // through the centre: no spin
    step();
    EXPECT_TRUE(Near(rb.velocity(), {0, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(rb.angularVelocity(), {0, 0, 0}, 1e-5f));
    // The torque is (1, 0, 0) x (0, 0, 1) = (0, -1, 0), so the bar turns about y, and the check
    // below takes the absolute value. The bar now lies along z, so the point is beside it: the
    // lever arm counts, not whether the point is on the shape.
    rb.AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);  // off the centre: it turns too
    step();
    EXPECT_GT(rb.velocity().z, 0.5f);
    EXPECT_GT(std::fabs(rb.angularVelocity().y), 0.1f);

    GameObject& door = box("Door", {5, 0, 0});
    Rigidbody& hinge = dynamic(door);
    hinge.SetIsKinematic(true);
    const engine::Quaternion open = engine::Quaternion::AngleAxis(30, {0, 1, 0});
    hinge.MoveRotation(open);
    // The door starts unrotated, so it is still the full 30 degrees from its target until the step
    // applies the move.
    EXPECT_NEAR(engine::Quaternion::Angle(door.transform().rotation(), open), 30.0f, 1e-3f);  // not yet
    step();
    EXPECT_NEAR(engine::Quaternion::Angle(door.transform().rotation(), open), 0.0f, 0.01f);
    EXPECT_NEAR(engine::Quaternion::Angle(hinge.rotation(), open), 0.0f, 0.01f);
}

// There is no ground here, so after waking the crate keeps falling and has no chance to settle and
// fall asleep again by itself.
TEST_F(RigidbodyComponent, SleepHoldsABodyUntilWoken) {
    GameObject& crate = box("Crate", {0, 5, 0});
    Rigidbody& rb = dynamic(crate);
    step();
    rb.Sleep();
    runFor(0.5);
    EXPECT_TRUE(rb.IsSleeping());
    const float held = crate.transform().position().y;
    rb.WakeUp();
    runFor(0.5);
    EXPECT_FALSE(rb.IsSleeping());
    // Half a second from rest is a fall of about 1.2 m, well past the 0.5 m asked for.
    EXPECT_LT(crate.transform().position().y, held - 0.5f);
}

TEST_F(RigidbodyComponent, AddingAndRemovingARigidbodySwitchesItsCollidersBetweenStaticAndDynamic) {
    ground();
    GameObject& crate = box("Crate", {0, 3, 0});
    runFor(0.5);
    EXPECT_EQ(crate.transform().position().y, 3.0f);  // a collider alone is static
    Rigidbody& rb = dynamic(crate);
    runFor(0.3);
    EXPECT_LT(crate.transform().position().y, 3.0f);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);
    // Disabling the component is enough to turn the collider static: it stays where the fall had
    // brought it and no longer reports a Rigidbody.
    rb.SetEnabled(false);
    const float stopped = crate.transform().position().y;
    runFor(0.5);
    EXPECT_EQ(crate.transform().position().y, stopped);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20));
    // The ray comes from above and the crate still hangs over the ground, so the nearest hit must
    // be the crate's own collider. This shows that the collider was kept when its Rigidbody went.
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider, crate.GetComponent<BoxCollider>());
}

TEST_F(RigidbodyComponent, VelocitySetBeforeTheBodyExistsIsKept) {
    GameObject& shot = make("Shot");
    // Inactive before its components are added, so no body exists yet and the component itself has
    // to hold the velocity until SetActive(true).
    shot.SetActive(false);
    shot.AddComponent<SphereCollider>();
    Rigidbody& rb = dynamic(shot);
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 0, 10});
    EXPECT_TRUE(Near(rb.velocity(), {0, 0, 10}, 0));
    shot.SetActive(true);
    runFor(1.0);
    // 10 m/s for 1 s gives 10 m, which holds only if the stored velocity reached the new body.
    EXPECT_NEAR(shot.transform().position().z, 10.0f, 0.01f);
}

// A refused value must leave the old one in place, so the mass and the size are read again at the
// end. Zero is refused as a mass too, as are NaN and infinity where a finite number is needed.
TEST_F(RigidbodyComponent, InvalidSettingsAreRefusedWithClearErrors) {
    GameObject& crate = box("Crate", {0, 0, 0});
    Rigidbody& rb = dynamic(crate);
    EXPECT_THROW(rb.SetMass(-1), std::invalid_argument);
    EXPECT_THROW(rb.SetMass(0), std::invalid_argument);
    EXPECT_THROW(rb.SetDrag(-0.5f), std::invalid_argument);
    EXPECT_THROW(rb.SetVelocity({NAN, 0, 0}), std::invalid_argument);
    EXPECT_THROW(rb.AddForce({0, INFINITY, 0}), std::invalid_argument);
    EXPECT_THROW(crate.GetComponent<BoxCollider>()->SetSize({1, NAN, 1}), std::invalid_argument);
    EXPECT_EQ(rb.mass(), 1.0f);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->size(), Vector3(1, 1, 1));
}

TEST_F(RigidbodyComponent, TimeScaleZeroRunsNoPhysics) {
    ground();
    GameObject& crate = box("Crate", {0, 3, 0});
    dynamic(crate);
    // The time scale is shared by the whole engine, not owned by the crate. At 0 a full second
    // passes without a physics step, so the height is compared exactly; setting it back to 1 lets
    // the fall begin.
    engine::Time::SetTimeScale(0);
    runFor(1.0);
    EXPECT_EQ(crate.transform().position().y, 3.0f);
    engine::Time::SetTimeScale(1);
    runFor(0.1);
    EXPECT_LT(crate.transform().position().y, 3.0f);
}

// The same scene built twice gives bit-identical poses.
std::vector<Vector3> runPile() {
    // The engine is local and ends when the function returns, so a second call can start another.
    // The positions are copied out before that.
    auto engine = testing_support::startEngine();
    GameObject& g = GameObject::Create("Ground");
    // The slab is 1 m thick, so a centre at -0.5 puts its top at height 0.
    g.transform().SetPosition({0, -0.5f, 0});
    g.AddComponent<BoxCollider>().SetSize({50, 1, 50});
    std::vector<GameObject*> pile;
    for (int i = 0; i < 12; ++i) {
        GameObject& o = GameObject::Create("Body" + std::to_string(i));
        // Small sideways offsets keep the bodies from stacking straight, and boxes alternate with
        // spheres, so the pile collapses through many different contacts.
        o.transform().SetPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i),
                                   0.1f * static_cast<float>(i % 2)});
        o.transform().SetEulerAngles({0, 15.0f * static_cast<float>(i), 0});
        if (i % 2)
            o.AddComponent<SphereCollider>();
        else
            o.AddComponent<BoxCollider>();
        o.AddComponent<Rigidbody>();
        pile.push_back(&o);
    }
    // Frames of 1/60 s do not line up with fixed steps of 0.02 s: six frames hold five steps. The
    // way time is carried over between frames must therefore repeat exactly as well.
    engine->runFor(4.0, 1.0 / 60);
    std::vector<Vector3> poses;
    for (GameObject* o : pile) poses.push_back(o->transform().position());
    return poses;
}

TEST(RigidbodyDeterminism, TwoRunsOfTheSameSceneGiveIdenticalPoses) {
    const std::vector<Vector3> first = runPile();
    const std::vector<Vector3> second = runPile();
    ASSERT_EQ(first.size(), second.size());
    // Components are compared one by one with exact equality, because any tolerance would hide a
    // small drift between the runs. The index is printed to show which body differed.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
        EXPECT_EQ(first[i].z, second[i].z) << i;
    }
    // The last body starts at 1 + 1.1 * 11 = 13.1, so this rules out two runs that agree merely
    // because nothing moved.
    EXPECT_LT(first.back().y, 3.0f);  // the pile did fall
}

}  // namespace
}  // namespace physicstest
