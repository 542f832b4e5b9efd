#include <gtest/gtest.h>

#include <string>

#include "game/enemies/EnemyAI.h"
#include "game/shared/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::EnemyAI;

constexpr double kFrame = 0.02;

// A foot soldier standing on the ground, and the player's car when a test wants one.
class Soldiers : public testing_support::GameTest {
  protected:
    GameObject& ground(const std::string& tag) {
        GameObject& g = make("Ground");
        g.SetTag(tag);
        g.transform().SetPosition({0, -0.5f, 0});
        g.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
        return g;
    }
    EnemyAI& soldier(Vector3 at = {0, 1.1f, 0}) {
        GameObject& s = make("Soldier");
        s.transform().SetPosition(at);
        s.AddComponent<engine::CharacterController>();
        animator = &s.AddComponent<engine::Animator>();
        EnemyAI& ai = s.AddComponent<EnemyAI>();
        ai.Speed = 3;
        ai.RotationDamping = 4;
        return ai;
    }
    GameObject& car(Vector3 at) {
        GameObject& c = make("Car");
        c.SetTag("PlayerCar");
        c.transform().SetPosition(at);
        return c;
    }
    bool punching() const { return animator->GetBool("Punch"); }

    engine::Animator* animator = nullptr;
};

// The soldier settles on the ground facing the car 9.5 m ahead, then the car is put where the case
// wants it and one frame runs.
TEST_F(Soldiers, FartherThanTenItWalksAndTurnsFromNineToTenItStandsAndPunches) {
    struct Case {
        const char* name;
        Vector3 settleAt;  // car ahead of the soldier while it settles
        Vector3 carAt;     // then, from where it stands
        bool walks;
        bool punch;
    } cases[] = {{"exactly 10", {0, 0, 9.5f}, {6, 0, 8}, false, true},
                 {"10.01", {0, 0, 9.5f}, {6.006f, 0, 8.008f}, true, false},
                 {"8, from the punching band", {0, 0, 9.5f}, {0, 0, 8}, false, true},
                 {"8, from walking", {0, 0, 12}, {0, 0, 8}, false, false}};
    ground("Untagged");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyAI& ai = soldier();
        GameObject& target = car(Vector3{0, 1.1f, 0} + c.settleAt);
        runFor(0.3, kFrame);
        const Vector3 stood = ai.transform().position();
        const Quaternion facing = ai.transform().rotation();
        target.transform().SetPosition(stood + c.carAt);
        step(kFrame);
        const Vector3 now = ai.transform().position();
        EXPECT_EQ(punching(), c.punch);
        if (c.walks) {
            const Vector3 walked = stood + facing * Vector3::forward() * (3 * static_cast<float>(kFrame));
            EXPECT_NEAR(now.x, walked.x, 1e-4);
            EXPECT_NEAR(now.z, walked.z, 1e-4);
            const Quaternion turned =
                Quaternion::Slerp(facing, Quaternion::LookRotation(target.transform().position() - now),
                                  4 * static_cast<float>(kFrame));
            EXPECT_LT(Quaternion::Angle(ai.transform().rotation(), turned), 0.01f);
            EXPECT_GT(Quaternion::Angle(ai.transform().rotation(), facing), 0.5f);
        } else {
            EXPECT_NEAR(now.x, stood.x, 1e-4);
            EXPECT_NEAR(now.z, stood.z, 1e-4);
            EXPECT_LT(Quaternion::Angle(ai.transform().rotation(), facing), 1e-3f) << "it does not turn";
        }
        EXPECT_NEAR(now.y, stood.y, 1e-3) << "it stays on the ground";
        ai.gameObject().SetActive(false);
        target.SetActive(false);
    }
    EXPECT_TRUE(errorLines().empty());
}

// Every frame of its fall touches the ground; the touches count while the robot's punch is live and
// the ground is the player's. No car exists, so this is also the soldier that found no target.
TEST_F(Soldiers, TouchesByThePunchingPlayerCountAndTheThirdKills) {
    struct Case {
        const char* groundTag;
        int punchFrames;
        int counted;
        bool dies;
    } cases[] = {{"Player", 2, 2, false}, {"Player", 3, 3, true}, {"City", 3, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.groundTag) + " " + std::to_string(c.punchFrames));
        GameObject& floor = ground(c.groundTag);
        EnemyAI& ai = soldier();
        runFor(0.3, kFrame);
        engine::PlayerPrefs::SetInt(game::PrefKeys::PlayerHit, 1);
        for (int i = 0; i < c.punchFrames; ++i) step(kFrame);
        engine::PlayerPrefs::SetInt(game::PrefKeys::PlayerHit, 0);
        EXPECT_EQ(animator->GetBool("GetHit"), c.counted > 0);
        runFor(0.2, kFrame);
        EXPECT_EQ(ai.DeadCount, c.counted);
        EXPECT_EQ(ai.IsDead, c.dies);
        EXPECT_EQ(animator->GetBool("Dead"), c.dies);
        EXPECT_FALSE(animator->GetBool("GetHit")) << "each reaction but the killing one ends its pose";
        EXPECT_FALSE(animator->HasParameter("Punch")) << "with no car it never punches";

        // Dead, it stops everything, its fall included.
        floor.SetActive(false);
        const float y = ai.transform().position().y;
        runFor(0.1, kFrame);
        EXPECT_EQ(ai.transform().position().y == y, c.dies);
        ai.gameObject().SetActive(false);
    }
    EXPECT_TRUE(errorLines().empty());
}

// The target is looked up once: a car that shows up later is never chased.
TEST_F(Soldiers, WithoutACarAtTheStartItOnlyFalls) {
    EnemyAI& ai = soldier({0, 20, 0});
    step(kFrame);
    car({0, 20, 30});
    const Vector3 before = ai.transform().position();
    runFor(0.2, kFrame);
    const Vector3 after = ai.transform().position();
    EXPECT_NEAR(after.y, before.y - 12 * 0.2f, 1e-3) << "12 m/s in the air";
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.z, before.z);
    EXPECT_FALSE(animator->HasParameter("Punch"));
    EXPECT_FALSE(ai.Player);
}

}  // namespace
