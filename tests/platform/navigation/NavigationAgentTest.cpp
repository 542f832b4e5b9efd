/*
 * Walks a navigation agent through simulated time and checks where it ends up, how it turns and
 * when it holds still. The fixture puts the agent one unit above the origin with speed 2; a test
 * then sets a destination, lets time pass with runFor and reads the transform back. The expected
 * numbers come from speed times elapsed time, so a change to the fixture's start or speed breaks
 * them.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavigationAgent.h"
#include "support/TestEngine.h"

using engine::NavigationAgent;
using engine::Vector3;

namespace {

class NavigationAgentTest : public testing_support::EngineTest {
  protected:
    NavigationAgent& agent() {
        auto& a = make("Walker").AddComponent<NavigationAgent>();
        a.transform().SetPosition({0, 1, 0});
        a.speed = 2.0f;
        return a;
    }
};

TEST_F(NavigationAgentTest, WalksStraightAtItsSpeedAndArrivesExactly) {
    NavigationAgent& a = agent();
    EXPECT_TRUE(a.SetDestination({6, 5, 8}));  // 10 units away on the ground
    runFor(2.0);
    // 2 s at speed 2 cover 4 of the 10 units.
    EXPECT_NEAR(a.remainingDistance(), 6.0f, 1e-4f);
    EXPECT_NEAR(a.transform().position().y, 1.0f, 1e-6f) << "height stays: flat ground";
    EXPECT_NEAR(a.velocity().magnitude(), 2.0f, 1e-4f);
    // The last 6 units take 3 s; the extra 0.02 s is slack, so the agent must land on the spot and
    // not overshoot it.
    runFor(3.02);
    EXPECT_TRUE(a.arrived());
    EXPECT_EQ(a.transform().position(), (Vector3{6, 1, 8}));
    EXPECT_EQ(a.velocity(), Vector3::zero());
}

TEST_F(NavigationAgentTest, StopsAtTheStoppingDistance) {
    NavigationAgent& a = agent();
    a.stoppingDistance = 1.5f;
    a.SetDestination({0, 0, 10});
    // The 8.5 units to the stopping point take 4.25 s; the rest of the run shows that it stays
    // there.
    runFor(10.0);
    EXPECT_NEAR(a.transform().position().z, 8.5f, 1e-4f);
    EXPECT_NEAR(a.remainingDistance(), 1.5f, 1e-4f);
    EXPECT_TRUE(a.arrived());
    EXPECT_TRUE(a.hasPath()) << "it keeps its destination";
}

TEST_F(NavigationAgentTest, TurnsTowardItsWayAtItsAngularSpeed) {
    NavigationAgent& a = agent();
    a.angularSpeed = 90.0f;
    a.SetDestination({100, 0, 0});  // a quarter turn to the right of its +z
    runFor(0.5);
    EXPECT_NEAR(a.transform().eulerAngles().y, 45.0f, 1e-2f);
    // Another second at this rate would reach 135 degrees, so the turn must end at 90, where its
    // way points.
    runFor(1.0);
    EXPECT_NEAR(a.transform().eulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(NavigationAgentTest, HoldsWhenStoppedSwitchedOffPausedOrWithoutDestination) {
    NavigationAgent& a = agent();
    runFor(0.5);
    EXPECT_EQ(a.transform().position(), (Vector3{0, 1, 0})) << "no destination";
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    a.SetDestination({0, 0, 10});

    a.isStopped = true;
    runFor(0.5);
    a.isStopped = false;
    a.SetEnabled(false);
    runFor(0.5);
    a.SetEnabled(true);
    engine::Time::SetTimeScale(0.0f);
    runFor(0.5);
    // One check covers three holds of 0.5 s; any one of them failing would have moved the agent 1
    // unit.
    EXPECT_EQ(a.transform().position(), (Vector3{0, 1, 0}));

    engine::Time::SetTimeScale(0.5f);
    // 1 s at half time scale counts as 0.5 s, which at speed 2 is 1 unit.
    runFor(1.0);
    EXPECT_NEAR(a.transform().position().z, 1.0f, 1e-4f) << "walks on scaled time";
    a.ResetPath();
    runFor(0.5);
    EXPECT_NEAR(a.transform().position().z, 1.0f, 1e-4f);
}

TEST_F(NavigationAgentTest, ContentNamesIt) {
    EXPECT_NE(engine::TypeRegistry::global().find("NavigationAgent"), nullptr);
    const engine::TypeInfo* info = engine::TypeRegistry::global().find("NavigationAgent");
    // The names are looked up as spelled here, so renaming a registered field fails this test.
    for (const char* field : {"speed", "angularSpeed", "stoppingDistance", "isStopped", "updateRotation"})
        EXPECT_NE(info->findField(field), nullptr) << field;
}

}  // namespace
