/*
 * Checks the speeds, turns and angles an aircraft settles at under boost, stick, turn and
 * autopilot. The Flight fixture gives its aircraft a body free of gravity and a HeldControls that
 * repeats the input every frame; a test sets those inputs or the flight fields, runs frames, and
 * reads the body's velocity, the pose or the increments. The aircraft share one world, so tests
 * keep them apart by height or switch off those that would be in the way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/flight/FlightSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector2;
using engine::Vector3;
using game::FlightSystem;
namespace Mathf = engine::Mathf;

// Gives the aircraft's controls the same input every frame, as a pilot holding them would.
class HeldControls : public engine::Behaviour {
  public:
    engine::Ref<FlightSystem> flight;
    enum class Boost { None, By, Full } boost = Boost::None;
    float boostBy = 0;
    bool stick = false;
    Vector2 axis;
    float turn = 0;

    // The input has to be repeated, because boost and turn die away once the calls stop. A stick
    // at zero is still an input, hence its flag, while a turn of zero means no call.
    void Update() override {
        if (boost == Boost::By) flight->SpeedUp(boostBy);
        if (boost == Boost::Full) flight->SpeedUp();
        if (stick) flight->AxisControl(axis);
        if (turn != 0) flight->TurnControl(turn);
    }
};

struct Aircraft {
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    FlightSystem* flight = nullptr;
    HeldControls* hands = nullptr;

    float speed() const { return body->velocity().magnitude(); }
    engine::Transform& pose() const { return object->transform(); }
};

// Aircraft in a world without gravity, each with a pilot's hands on its controls. The first one is
// at the origin facing +z.
class Flight : public testing_support::GameTest {
  protected:
    // make() comes from the base class, which is already built here; aircraft() must not read
    // first, which is still being filled.
    Flight() : first(aircraft("Aircraft", Vector3::zero())) {}

    Aircraft aircraft(const char* name, Vector3 position, Quaternion rotation = Quaternion::identity()) {
        Aircraft a;
        a.object = &make(name);
        a.object->transform().SetPositionAndRotation(position, rotation);
        a.object->AddComponent<engine::SphereCollider>().SetRadius(1);
        a.body = &a.object->AddComponent<Rigidbody>();
        a.body->SetUseGravity(false);
        a.flight = &a.object->AddComponent<FlightSystem>();
        a.hands = &a.object->AddComponent<HeldControls>();
        a.hands->flight = a.flight;
        return a;
    }

    Aircraft first;
};

// The speed is Speed plus MoveSpeed, here 50 and 10, so the first step gives 60. MoveSpeed then
// closes 0.02 of its gap to Speed each step, next giving 60.8, and the sum ends at 100.
TEST_F(Flight, ANewAircraftFliesAtSixtyAndSpeedsUpTowardTwiceItsCruiseSpeed) {
    step();
    EXPECT_FLOAT_EQ(first.body->mass(), 30);
    EXPECT_TRUE(Mathf::Approximately(first.body->velocity(), {0, 0, 60}, 1e-3f));
    float previous = first.speed();
    // The strict rise is asked for early on, while a step still adds about 0.1 or more; later the
    // gain fades away.
    for (int i = 0; i < 100; ++i) {
        step();
        ASSERT_GT(first.speed(), previous);
        previous = first.speed();
    }
    runFor(20);
    EXPECT_NEAR(first.speed(), 100, 0.1);
    EXPECT_TRUE(Mathf::Approximately(first.pose().forward(), Vector3::forward(), 1e-5f));
}

TEST_F(Flight, BoostHoldsTheSpeedNearCruisePlusItsTopAndRelaxesOnceLetGo) {
    // Half boost settles at 108 rather than 105, so the gain over the unboosted 100 does not
    // follow the input in proportion.
    struct Case {
        const char* what;
        HeldControls::Boost boost;
        float by, settled;
    };
    for (Case c : {Case{"a negative boost is ignored", HeldControls::Boost::By, -1, 100},
                   Case{"full boost held", HeldControls::Boost::By, 1, 110},
                   Case{"the AI's full boost", HeldControls::Boost::Full, 0, 110},
                   Case{"half boost", HeldControls::Boost::By, 0.5f, 108}}) {
        SCOPED_TRACE(c.what);
        first.hands->boost = c.boost;
        first.hands->boostBy = c.by;
        runFor(20);
        EXPECT_NEAR(first.speed(), c.settled, 1.5);
        // The cases share one aircraft, so it must be back near 100 before the next one begins.
        first.hands->boost = HeldControls::Boost::None;
        runFor(20);
        EXPECT_NEAR(first.speed(), 100, 0.5);
    }
}

TEST_F(Flight, WithoutDirectVelocityTheBodyCoversItsShareOfTheGapEachStep) {
    first.flight->DirectVelocity = false;
    // A damping of 5 over 0.02 seconds gives a share of 0.1. The first step wants 60 and reaches
    // 6; MoveSpeed then eases to 10.8, so the second wants 60.8 and reaches 6 + 0.1 * 54.8 =
    // 11.48.
    first.flight->DampingVelocity = 5;
    float moveSpeed = first.flight->MoveSpeed;
    float velocity = 0;
    for (int i = 0; i < 5; ++i) {
        step(0.02);
        const float wanted = first.flight->Speed + moveSpeed;
        EXPECT_NEAR(first.body->velocity().z, velocity + 0.1f * (wanted - velocity), 1e-3) << "step " << i;
        // Starts again from the measured velocity, so small errors do not add up.
        velocity = first.body->velocity().z;
        moveSpeed = Mathf::Lerp(moveSpeed, first.flight->Speed, 0.02f);
    }
}

TEST_F(Flight, TheAutopilotBanksIntoATurnOnlyWhenThePointIsOffItsNose) {
    struct Case {
        const char* what;
        Vector3 point;
        float bankSign;  // of the right wing's height: below 0 banks right
    };
    const Case cases[] = {{"straight ahead", {0, 0, 2000}, 0},
                          {"to the right", {2000, 0, 2000}, -1},
                          {"to the left", {-2000, 0, 2000}, 1}};
    std::vector<Aircraft> planes;
    for (const Case& c : cases) {
        // Steps of 500 in height keep the planes, which fly at the same time, from meeting. The
        // case's point is an offset, so the plane's own position is added to it.
        Aircraft a = aircraft(c.what, {0, 500.0f * static_cast<float>(planes.size() + 1), 0});
        a.flight->AutoPilot = true;
        a.flight->FollowTarget = true;
        a.flight->PositionTarget = c.point + a.pose().position();
        planes.push_back(a);
    }
    runFor(0.5);
    for (std::size_t i = 0; i < planes.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const engine::Transform& pose = planes[i].pose();
        if (cases[i].bankSign == 0) {
            EXPECT_TRUE(Mathf::Approximately(pose.rotation().eulerAngles(), Vector3::zero(), 1e-3f));
            EXPECT_TRUE(
                Mathf::Approximately(planes[i].body->velocity().normalized(), Vector3::forward(), 1e-4f));
        } else {
            EXPECT_GT(pose.right().y * cases[i].bankSign, 0.05f);
            EXPECT_GT(pose.forward().x * -cases[i].bankSign, 0.0f);  // turning the same way
        }
    }
}

TEST_F(Flight, TheAutopilotHeadsForItsPointFromAnywhere) {
    first.object->SetActive(false);
    struct Case {
        Vector3 from, point;
    };
    // The first point is ahead and to the right of the 45 degree heading; the second is behind it.
    for (Case c : {Case{{0, 0, 0}, {600, 100, 300}}, Case{{-3000, 200, 5000}, {-3400, 150, 4700}}}) {
        SCOPED_TRACE(c.from.x);
        Aircraft a = aircraft("Chaser", c.from, Quaternion::Euler(0, 45, 0));
        a.flight->AutoPilot = true;
        a.flight->FollowTarget = true;
        a.flight->PositionTarget = c.point;
        float closest = Vector3::Distance(a.pose().position(), c.point);
        // The aircraft may fly past the point, so the nearest approach is kept along the way.
        for (int i = 0; i < 1000; ++i) {
            step();
            closest = Mathf::Min(closest, Vector3::Distance(a.pose().position(), c.point));
        }
        EXPECT_LT(closest, 10);
        // Then it keeps circling the point.
        EXPECT_LT(Vector3::Distance(a.pose().position(), c.point), 150);
        a.object->SetActive(false);
    }
}

TEST_F(Flight, TheStickFollowsSlowlyWithinItsLimitsAndSimpleControlGivesPitchTheRollLimit) {
    // The stick of 5 is cut to the limit; roll settles at three times its limit and pitch at
    // twice. Simple control raises the pitch limit from 1 to 2, so pitch goes from 2 to 4.
    struct Case {
        bool simple;
        Vector2 limitAfter;
        float roll, pitch;  // settled increments for a stick pushed far past its limits
    };
    for (Case c : {Case{false, {2, 1}, 6, 2}, Case{true, {2, 2}, 6, 4}}) {
        SCOPED_TRACE(c.simple);
        Aircraft a = aircraft(c.simple ? "Simple" : "Plain", {0, 1000.0f * (c.simple + 1), 0});
        a.flight->SimpleControl = c.simple;
        a.hands->stick = true;
        a.hands->axis = {5, 5};
        step();
        EXPECT_EQ(a.flight->LimitAxisControl, c.limitAfter);
        // A first-order lag with the frame time as its factor.
        EXPECT_NEAR(a.flight->roll, 0.02f * c.roll, 1e-5);
        // Ten seconds are 500 steps, which leave 0.98 to the power 500 of the gap, about 0.00004,
        // well inside the tolerance.
        runFor(10);
        EXPECT_NEAR(a.flight->roll, c.roll, 1e-3);
        EXPECT_NEAR(a.flight->pitch, c.pitch, 1e-3);
        a.hands->axis = {-5, -5};
        runFor(10);
        EXPECT_NEAR(a.flight->roll, -c.roll, 1e-3);
        a.object->SetActive(false);
    }
}

TEST_F(Flight, SimpleControlDrawsTheFixedAnglesOfTheHeadingToOneDegree) {
    // An angle that is not fixed keeps its start value, so with none fixed the aircraft does not
    // turn at all.
    struct Case {
        bool x, y, z;
        Vector3 settled;
    };
    first.object->SetActive(false);
    const Vector3 start(20, 30, 40);
    for (Case c : {Case{false, false, false, start}, Case{true, false, false, {1, 30, 40}},
                   Case{false, false, true, {20, 30, 1}}, Case{true, true, true, {1, 1, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.x << c.y << c.z);
        Aircraft a = aircraft("Simple", Vector3::zero(), Quaternion::Euler(start));
        a.flight->SimpleControl = true;
        a.flight->FixedX = c.x;
        a.flight->FixedY = c.y;
        a.flight->FixedZ = c.z;
        runFor(6);
        const Vector3 e = a.pose().rotation().eulerAngles();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(Mathf::DeltaAngle(e[axis], c.settled[axis]), 0, 0.05) << "axis " << axis;
        a.object->SetActive(false);
    }
}

TEST_F(Flight, ATurnFadesOutStepByStepOnceLetGo) {
    first.hands->turn = 1;
    runFor(1);
    first.hands->turn = 0;
    // The decay is measured from the first step after letting go. Its factor of 0.98 is 1 minus
    // the frame time of 0.02.
    step();
    float yaw = first.flight->yaw;
    float heading = first.pose().eulerAngles().y;
    // Without a real turn the checks below would pass on zeros.
    ASSERT_GT(yaw, 0.01f);
    for (int i = 0; i < 50; ++i) {
        step();
        // This step turned the aircraft by the increment left by the last one, then decayed it.
        EXPECT_NEAR(Mathf::DeltaAngle(heading, first.pose().eulerAngles().y), yaw, 1e-3) << "step " << i;
        EXPECT_NEAR(first.flight->yaw, yaw * 0.98f, 1e-6) << "step " << i;
        yaw = first.flight->yaw;
        heading = first.pose().eulerAngles().y;
    }
}

TEST_F(Flight, AnAircraftWithoutARigidBodyIsNotMoved) {
    GameObject& glider = make("Glider");
    glider.transform().SetPosition({0, 50, 0});
    auto& flight = glider.AddComponent<FlightSystem>();
    // With a body, MoveSpeed would have climbed from 10 toward Speed; here it stays, and the lack
    // of a body is not reported as an error.
    runFor(1);
    EXPECT_EQ(glider.transform().position(), Vector3(0, 50, 0));
    EXPECT_EQ(flight.MoveSpeed, 10);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
