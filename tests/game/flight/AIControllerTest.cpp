/*
 * Flies one computer pilot against dummy targets and checks how it moves between patrol, attack,
 * breaking away and heading home. The fixture freezes the aircraft, so distance and bearing change
 * only when a test moves something, and each test then steps frames until a state is reached. What
 * the pilot decides is read from its own state and target, from the aim point it writes into the
 * flight model, and from the number of rounds in the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flight/AIController.h"
#include "game/flight/FlightSystem.h"
#include "platform/aircombat/BattleCenter.h"
#include "platform/aircombat/DamageDealer.h"
#include "platform/aircombat/WeaponController.h"
#include "platform/aircombat/WeaponLauncher.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AIController;
using game::AIState;
using game::FlightSystem;

// One AI aircraft at the origin facing +z, held still (no speed, no turning) so that the test places it and
// its target where each case needs them; its one gun fires a round per launch.
class Pilot : public testing_support::GameTest {
  protected:
    Pilot() {
        // A fixed seed repeats the same random draws on each run, which keeps the fire counts and
        // the chosen turns repeatable.
        engine::Random::InitState(7);
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        EXPECT_TRUE(assets.addTemplate(
            "Round", R"({"name": "Round", "components": [{"type": "DamageDealer"}]})", error))
            << error;
        aircraft = &make("AI");
        auto& body = aircraft->AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        // A kinematic body is not moved by forces or collisions, so the aircraft stays where the
        // test puts it.
        body.SetIsKinematic(true);
        flight = &aircraft->AddComponent<FlightSystem>();
        flight->Speed = 0;
        flight->SpeedMax = 0;
        flight->MoveSpeed = 0;
        flight->RotationSpeed = 0;
        GameObject& gun = make("Gun", &aircraft->transform());
        auto& launcher = gun.AddComponent<engine::WeaponLauncher>();
        launcher.Missile = assets.findTemplate("Round", error);
        // No wait between launches and no end of ammunition leave the pilot's own decisions as
        // what limits the round count.
        launcher.FireRate = 0;
        launcher.InfinityAmmo = true;
        aircraft->AddComponent<engine::WeaponController>();
        pilot = &aircraft->AddComponent<AIController>();
        pilot->TargetTag = {"Enemy"};
    }
    GameObject& target(Vector3 at, const char* name = "Bandit") {
        GameObject& t = make(name);
        t.SetTag("Enemy");
        t.transform().SetPosition(at);
        return t;
    }
    // Each round is made from a template with one DamageDealer, so counting those counts the
    // rounds present in the scene. A destroyed round would drop out of the count.
    static int rounds() {
        return static_cast<int>(engine::Object::FindObjectsOfType<engine::DamageDealer>().size());
    }
    // Frames until the pilot is in the state, at most the limit.
    int framesUntil(AIState state, int limit = 500) {
        // It steps before it looks, so the smallest answer is 1 even if the state already holds.
        // Running out of frames gives -1, which is why callers assert a result above 0.
        for (int i = 1; i <= limit; ++i) {
            step();
            if (pilot->AIstate == state) return i;
        }
        return -1;
    }
    // The assertions end this helper, not the test that called it, so a failure here is recorded
    // and the caller goes on.
    void attack(GameObject& t) {
        ASSERT_GT(framesUntil(AIState::Attacking), 0);
        ASSERT_EQ(pilot->Target.get(), &t);
    }

    GameObject* aircraft = nullptr;
    FlightSystem* flight = nullptr;
    AIController* pilot = nullptr;
};

TEST_F(Pilot, TakesTheAutopilotAndFindsTheBattleCentre) {
    GameObject& centre = make("Centre");
    centre.transform().SetPosition({0, 100, 500});
    centre.AddComponent<engine::BattleCenter>();
    step();
    EXPECT_TRUE(flight->AutoPilot);
    EXPECT_FALSE(flight->FollowTarget) << "only once a target is picked";
    EXPECT_EQ(pilot->BattlePosition, Vector3(0, 100, 500));
}

TEST_F(Pilot, PatrolsShootingAtWhatIsTaggedButPicksNoTargetBeforeItsLockTime) {
    pilot->TimeToLock = 3;
    GameObject& bandit = target({0, 0, 250});
    // This stops just short of the 3 s lock time: the pilot is already shooting, but has no target
    // yet.
    runFor(2.9);
    EXPECT_EQ(pilot->AIstate, AIState::Patrol);
    EXPECT_FALSE(pilot->Target);
    EXPECT_GT(rounds(), 80) << "fired at while patrolling";
    attack(bandit);
    EXPECT_TRUE(flight->FollowTarget);
    step();
    EXPECT_EQ(flight->PositionTarget, Vector3(0, 0, 250)) << "chased";
}

TEST_F(Pilot, LinedUpItFiresAtItsAttackRateAndBreaksAwayWhenClose) {
    GameObject& bandit = target({0, 0, 250});
    attack(bandit);
    // Rounds fired on the way to the attack are taken off, so the rate covers just the 200 frames
    // that follow.
    const int before = rounds();
    for (int i = 0; i < 200; ++i) step();
    const int fired = rounds() - before;
    // At 81 frames in 100, 200 frames give about 162 rounds. The bounds of 140 and 185 leave room
    // for the random draws.
    EXPECT_GT(fired, 140) << "about 81 frames in 100";
    EXPECT_LT(fired, 185);
    EXPECT_EQ(pilot->AIstate, AIState::Attacking);

    bandit.transform().SetPosition({0, 0, 90});  // inside a third of the attack distance
    step();
    EXPECT_EQ(pilot->AIstate, AIState::TurnPosition);
    EXPECT_FALSE(pilot->attacking);
    for (float c : {pilot->directionTurn.x, pilot->directionTurn.y, pilot->directionTurn.z})
        EXPECT_TRUE(c == -1 || c == 0 || c == 1) << c;

    // Seven seconds on it comes round for another run at the same target.
    runFor(6.9);
    EXPECT_EQ(pilot->AIstate, AIState::TurnPosition);
    // The two waits make 7.1 s, just past the seven. The bandit is still close enough to cause
    // another turn at once, so the test rules out Patrol and does not ask for Attacking.
    runFor(0.2);
    EXPECT_NE(pilot->AIstate, AIState::Patrol);
    EXPECT_EQ(pilot->Target.get(), &bandit);
}

TEST_F(Pilot, OutOfLineItGivesUpAfterFiveSecondsOnceItHasFiredSevenIfNot) {
    struct Case {
        const char* name;
        bool fireFirst;
        float patience;
    };
    for (const Case& c : {Case{"fired", true, 5}, Case{"never fired", false, 7}}) {
        // The second bandit starts behind the tail, so the pilot picks it but is not lined up with
        // it.
        GameObject& bandit = target(c.fireFirst ? Vector3(0, 0, 250) : Vector3(0, 0, -250), c.name);
        attack(bandit);
        if (c.fireFirst) {
            // One frame with the bandit still ahead gives the pilot its chance to fire before the
            // bandit jumps behind.
            step();
            bandit.transform().SetPosition({0, 0, -250});  // behind the tail
        }
        // The patience is measured from the pilot's own time stamp, not from the moment the test
        // noticed the state.
        const float picked = pilot->timestatetemp;
        ASSERT_GT(framesUntil(AIState::TurnPosition, 1000), 0) << c.name;
        // The change can only be seen at a frame, so the time may be off by about a frame.
        EXPECT_NEAR(engine::Time::time() - picked, c.patience, 0.03f) << c.name;
        engine::Object::Destroy(&bandit);
        // The next case needs a pilot on patrol without a target, or it would carry on with this
        // turn.
        pilot->AIstate = AIState::Patrol;
        pilot->Target = nullptr;
        step();
    }
}

TEST_F(Pilot, ALostTargetSendsItBackToPatrolAndStrayingFarSendsItHome) {
    GameObject& centre = make("Centre");
    centre.AddComponent<engine::BattleCenter>();
    GameObject& bandit = target({0, 0, 250});
    attack(bandit);
    engine::Object::Destroy(&bandit);
    step();
    step();
    EXPECT_EQ(pilot->AIstate, AIState::Patrol);

    // With the aircraft moved to 1001, this target is 249 ahead, much like the 250 used elsewhere,
    // so the pilot can attack it before it notices how far it has strayed.
    GameObject& second = target({0, 0, 1250}, "Second");
    aircraft->transform().SetPosition({0, 0, 1001});  // just outside the battle area
    attack(second);
    step();
    EXPECT_EQ(pilot->AIstate, AIState::Idle);
    EXPECT_FALSE(pilot->Target) << "dropped";
    EXPECT_EQ(flight->PositionTarget, Vector3(0, 0, 0)) << "heading for the centre";
    EXPECT_TRUE(flight->FollowTarget);
    // Idle lasts as long as the distance does: waiting does not end it, but moving the aircraft
    // back to 900 does, within one frame.
    runFor(1);
    EXPECT_EQ(pilot->AIstate, AIState::Idle) << "still too far";
    aircraft->transform().SetPosition({0, 0, 900});
    step();
    EXPECT_EQ(pilot->AIstate, AIState::Patrol);
}

TEST_F(Pilot, BeyondAttackRangeItBoostsAndHoldsFire) {
    // The fixture holds the top speed at 0, which would leave a boost nothing to show.
    flight->SpeedMax = 60;
    target({0, 0, 400});
    step();
    // The first frame ran with the default lock time, so the state is put back before the long
    // lock time rules out a pick during the next second.
    pilot->AIstate = AIState::Patrol;
    pilot->TimeToLock = 1000;  // patrol only
    runFor(1);
    EXPECT_EQ(rounds(), 0);
    EXPECT_GT(flight->MoveSpeed, 5.0f) << "boosting every frame against the relaxation";
}

// Both targets qualify and the test does not say which is taken. It holds the pilot to its first
// pick, even if that is the farther one.
TEST_F(Pilot, APickedTargetIsNeverReplacedByAnotherTaggedObject) {
    target({0, 0, 280}, "Far");
    target({0, 0, 200}, "Near");
    ASSERT_GT(framesUntil(AIState::Attacking), 0);
    const GameObject* picked = pilot->Target.get();
    ASSERT_NE(picked, nullptr);
    for (int i = 0; i < 50; ++i) {
        step();
        EXPECT_EQ(pilot->Target.get(), picked);
    }
}

TEST_F(Pilot, BreakingAwayRunsTheAimPointAheadOffToOneSideAndUp) {
    target({0, 0, 90});  // close ahead: even a patrol breaks away from it
    flight->Speed = 50;
    ASSERT_GT(framesUntil(AIState::TurnPosition), 0);
    // The aim point, turn and nose are read before the step, because the step uses these values to
    // move the aim point.
    const Vector3 before = flight->PositionTarget;
    const Vector3 turn = pilot->directionTurn;
    const Vector3 nose = aircraft->transform().forward();
    step();
    const Vector3 moved = flight->PositionTarget - before;
    // In one frame the aim point moves by nose plus turn, times the speed of 50. With the nose at
    // (0, 0, 1) and a turn of x 1 and z -1, that is 50 in x and 0 in z.
    EXPECT_NEAR(moved.x, (nose.x + turn.x) * 50, 1e-2f);
    EXPECT_NEAR(moved.z, (nose.z + turn.z) * 50, 1e-2f);
    // The climb is half the speed, 25, whichever way the turn goes vertically.
    EXPECT_NEAR(moved.y, 25, 1e-3f);
}

TEST_F(Pilot, AFixedFloorKeepsTheAimPointNoLowerThanTheCentre) {
    GameObject& centre = make("Centre");
    centre.transform().SetPosition({0, 300, 0});
    centre.AddComponent<engine::BattleCenter>().FixedFloor = true;
    // The aim point starts 250 below the centre, so it has to be lifted to 300 to pass.
    flight->PositionTarget = {0, 50, 0};
    step();
    step();
    EXPECT_FLOAT_EQ(flight->PositionTarget.y, 300);
}

TEST_F(Pilot, WithoutAFlightModelItDoesNothing) {
    // The glider has no FlightSystem. The fixture's own pilot is in the scene too and may react to
    // the target, so the state is read from the glider's controller.
    GameObject& glider = make("Glider");
    auto& lone = glider.AddComponent<AIController>();
    lone.TargetTag = {"Enemy"};
    target({0, 0, 100});
    runFor(1);
    EXPECT_EQ(lone.AIstate, AIState::Patrol);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
