#include <gtest/gtest.h>

#include "ShippedGameTest.h"

#include <string>

#include "game/core/GameControllerMain.h"
#include "game/enemies/EnemyAI.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "platform/ads/AdSdk.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiTesting.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Transform;
using engine::Vector3;

// The robot's fists against the lot's foot soldiers, played through the stick and the H key.
class CombatFlow : public flow_testing::ShippedGameTest {
  protected:
    void SetUp() override { playLevel(10); }
    Transform& robot() { return object("Robot").transform(); }
    static float apart(const Transform& a, const Transform& b) {
        Vector3 d = a.position() - b.position();
        d.y = 0;
        return d.magnitude();
    }
    // Pushes the stick toward the target as a player would, the camera deciding what is forward,
    // for the given time or, with stopWithin set, until the two are that close.
    void steerToward(const Transform& target, double seconds, float stopWithin = 0.0f) {
        const Transform& view = object("Main Camera").transform();
        for (double t = 0; t < seconds && apart(robot(), target) > stopWithin; t += 0.02) {
            Vector3 forward = view.forward();
            forward.y = 0;
            forward = forward.normalized();
            const Vector3 right = Vector3::Cross(Vector3::up(), forward);
            Vector3 way = target.position() - robot().position();
            way.y = 0;
            way = way.normalized();
            input().setAxis("Vertical", Vector3::Dot(way, forward));
            input().setAxis("Horizontal", Vector3::Dot(way, right));
            step();
        }
    }
    void letGoOfTheStick() {
        input().setAxis("Vertical", 0);
        input().setAxis("Horizontal", 0);
    }
};

// The capsules' radii and the robot's skin: the closest the robot's walk brings their centres.
constexpr float kTouching = 0.75f + 0.42f + 0.08f;

// Both soldiers of the lot, one punched as the robot stands beside it, the other as it leans on it.
TEST_F(CombatFlow, TheRobotWalksUpToASoldierAndOnePunchPutsItDown) {
    struct Case {
        const char* soldier;
        bool leaning;  // the stick still pushes toward it while the robot punches
    } const cases[] = {{"Levels/Level10/FootSoldier0", false}, {"Levels/Level10/FootSoldier1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soldier);
        GameObject& soldier = object(c.soldier);
        auto* ai = soldier.GetComponent<game::EnemyAI>();
        auto* pose = soldier.GetComponent<engine::Animator>();
        ASSERT_NE(ai, nullptr);
        ASSERT_NE(pose, nullptr);

        // It comes to stand 10 m off; the robot walks the rest and leans on it.
        steerToward(soldier.transform(), 8.0, kTouching + 0.3f);
        ASSERT_LT(apart(robot(), soldier.transform()), kTouching + 0.3f) << "the robot got there";
        steerToward(soldier.transform(), 1.0);
        EXPECT_NEAR(apart(robot(), soldier.transform()), kTouching, 0.05f) << "held at its side";
        if (!c.leaning) {
            letGoOfTheStick();
            runFor(0.5);
        }
        EXPECT_EQ(ai->DeadCount, 0) << "touching without a punch does not hurt it";
        EXPECT_FALSE(pose->GetBool("GetHit"));

        // A punch is live for 0.1 s; each frame of it the soldier's fall touches the robot at its
        // side, and each touch counts a tenth of a second later.
        input().tapKey(KeyCode::H);
        step();
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::PrefKeys::PlayerHit), 1);
        if (c.leaning)
            steerToward(soldier.transform(), 0.3);
        else
            runFor(0.3);
        const int counted = ai->DeadCount;
        EXPECT_GE(counted, 3) << "the touches of one punch are enough";
        EXPECT_LE(counted, 6) << "at most one a frame while it is live";
        EXPECT_TRUE(ai->IsDead);
        EXPECT_TRUE(pose->GetBool("Dead"));
        letGoOfTheStick();
        runFor(0.5);
        EXPECT_EQ(ai->DeadCount, counted) << "nothing counts once the punch is over";
        EXPECT_EQ(pose->currentStateName(), "Fall");
    }
    EXPECT_EQ(errors(), "");
}

}  // namespace
