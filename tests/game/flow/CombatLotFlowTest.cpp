#include <gtest/gtest.h>

#include "ShippedGameTest.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/combat/BreakGlass.h"
#include "game/combat/pull_obj.h"
#include "game/core/GameControllerMain.h"
#include "game/enemies/EnemyVehicle.h"
#include "game/enemies/carAi.h"
#include "game/forms/ShootScript.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "game/vehicles/CarScript.h"
#include "platform/ads/AdSdk.h"
#include "platform/cameras/Camera.h"
#include "platform/character/HitCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiTesting.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Transform;
using engine::Vector3;
using game::ShootScript;

// The fights of the level's test lot, played through the keys, the fire button and a tap on the
// screen: the robot's gun on the targets and the glass, the enemy car against the car form, the
// tornado on the boxes.
class CombatLotFlow : public flow_testing::ShippedGameTest {
  protected:
    void SetUp() override { playLevel(10); }
    GameObject* find(const std::string& path) { return engine::UiTesting::find(engine(), path); }
    Transform& robot() { return object("Robot").transform(); }
    // Stands the robot, facing +z as it started, so that its muzzle is at x on the lot's line z.
    void standWithMuzzleAt(float x, float z) {
        const Vector3 offset = object("Robot/Muzzle").transform().position() - robot().position();
        robot().SetPosition({x - offset.x, robot().position().y, z});
        runFor(0.3);
    }
    // A short pull of a trigger key: one shot at the blaster's rate, then its effects settle.
    void pull(KeyCode key) {
        hold(key, 0.1);
        runFor(0.5);
    }
    static float flat(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, 0, a.z - b.z).magnitude(); }
    int kills() { return engine::PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount); }
};

// Each metal target takes one shot, from Fire1 or from the fire button's key, and counts once; a
// shot past them counts nothing.
TEST_F(CombatLotFlow, EachMetalTargetShotCountsOnceAndGoesAMissCountsNothing) {
    struct Shot {
        const char* target;
        float x;
        float z;
        KeyCode key;
    };
    const std::vector<Shot> shots = {{"Levels/Level10/MetalTarget1", 0.0f, 0.0f, KeyCode::LeftControl},
                                     {"Levels/Level10/MetalTarget0", -5.0f, 10.0f, KeyCode::F},
                                     {"Levels/Level10/MetalTarget2", 5.0f, 10.0f, KeyCode::LeftControl}};
    ASSERT_TRUE(shown("Robot/Muzzle"));
    runFor(0.5);  // the gun manager's blaster is in hand
    int counted = 0;
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.target);
        ASSERT_NE(find(shot.target), nullptr);
        standWithMuzzleAt(shot.x, shot.z);
        pull(shot.key);
        ++counted;
        EXPECT_EQ(engine::HitCounter::count, counted);
        EXPECT_EQ(kills(), counted);
        EXPECT_EQ(find(shot.target), nullptr) << "the target is gone";
    }

    // Between where the targets stood, the shot goes on to the far blocks.
    standWithMuzzleAt(-2.5f, 10.0f);
    pull(KeyCode::LeftControl);
    pull(KeyCode::F);
    EXPECT_EQ(engine::HitCounter::count, counted);
    EXPECT_EQ(kills(), counted);
    EXPECT_EQ(errors(), "");
}

// The car form drives into the enemy car's range: it wakes, closes in, turns to the car and fires,
// and the car loses health to the hits. Each robot drives its own car; the enemy chases whichever one
// is in play.
class EnemyCarChase : public CombatLotFlow, public testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::SetInt(game::PrefKeys::SelectedPlayer, GetParam());
        playLevel(10);
    }
};

TEST_P(EnemyCarChase, TheEnemyCarWakesChasesTheCarFormAndItsShotsWearTheCarDown) {
    GameObject& enemyObject = object("Levels/Level10/EnemyCar");
    auto& enemy = *enemyObject.GetComponent<game::carAi>();
    Transform& enemyAt = enemyObject.transform();
    EXPECT_FALSE(enemy.enabled()) << "dormant until the player comes near";

    // North of the enemy's range, facing south, then the car.
    robot().SetPosition({-4, 0.1f, -4});
    hold(KeyCode::S, 0.6);
    press(KeyCode::Alpha2, 3.0);
    ASSERT_TRUE(ShootScript::iscaractive);
    GameObject& carObject = object("Car" + std::to_string(GetParam() + 1));
    ASSERT_TRUE(carObject.activeInHierarchy());
    Transform& car = carObject.transform();
    auto& carBody = *carObject.GetComponent<game::CarScript>();
    const float fullHealth = carBody.PlayerHealth;
    const Vector3 enemyStart = enemyAt.position();
    EXPECT_FALSE(enemy.enabled());

    // Drive south into the range, then stop.
    input().setKey(KeyCode::W, true);
    for (int i = 0; i < 500 && !enemy.enabled(); ++i) step();
    input().setKey(KeyCode::W, false);
    ASSERT_TRUE(enemy.enabled()) << "the car entered the enemy's range";
    const float gapAtWake = flat(car.position(), enemyAt.position());
    EXPECT_GT(gapAtWake, 15.0f);

    runFor(4.0);
    const float gap = flat(car.position(), enemyAt.position());
    EXPECT_LT(gap, gapAtWake) << "it closed in";
    EXPECT_GT((enemyAt.position() - enemyStart).magnitude(), 2.0f);
    const Vector3 toCar = (car.position() - enemyAt.position()).normalized();
    EXPECT_GT(Vector3::Dot(enemyAt.forward(), toCar), 0.95f) << "it faces the car";

    const int hitsBefore = lineCount("EHlo i amt the player car");
    runFor(5.0);
    EXPECT_LE(flat(car.position(), enemyAt.position()), 15.5f) << "it stops near the car";
    const int hits = lineCount("EHlo i amt the player car");
    // A shot every two seconds, spread by the shot's accuracy: some of them reach the car.
    EXPECT_GE(hits - hitsBefore, 1);
    EXPECT_LE(hits - hitsBefore, 3);
    EXPECT_FLOAT_EQ(carBody.PlayerHealth, fullHealth - 5.0f * static_cast<float>(hits)) << "5 a hit";
    EXPECT_FALSE(carBody.IsDead);
    EXPECT_FLOAT_EQ(enemy.EnemyHealth, 100.0f) << "its own shots leave it whole";
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Robots, EnemyCarChase, testing::Values(0, 2));

// Driving, the car's own buttons and the way back to the robot all take a finger: none lies under
// another.
TEST_F(CombatLotFlow, InTheCarEveryButtonTakesATapAndTheRobotButtonTurnsItBack) {
    press(KeyCode::Alpha2, 3.0);
    ASSERT_TRUE(ShootScript::iscaractive);
    engine::Vector2 at;
    for (const char* button : {"CarCamera/CarControls/Drive/Race", "CarCamera/CarControls/Drive/Reverse",
                               "CarCamera/CarControls/Drive/Boost", "CarCamera/CarControls/Drive/Fire"})
        EXPECT_EQ(engine::UiTesting::reachableCentre(engine(), button, at), "") << button;
    ASSERT_EQ(engine::UiTesting::click(engine(), "Canvas/Transform/SlotCarToRobot/ToRobot"), "");
    runFor(4.6);
    EXPECT_TRUE(ShootScript::isrobo);
    EXPECT_FALSE(ShootScript::iscaractive);
    EXPECT_EQ(errors(), "");
}

// Every armed enemy of the lot, woken by the robot standing in its range, fires at the robot and not
// into its own body: its launcher's muzzle stands clear of its collider.
TEST_F(CombatLotFlow, WokenEnemiesDoNotHitThemselves) {
    for (const char* path : {"Levels/Level10/EnemyCar", "Levels/Level10/EnemyCar12",
                             "Levels/Level10/ArmedWalker", "Levels/Level10/Walker"}) {
        SCOPED_TRACE(path);
        GameObject& enemyObject = object(path);
        auto* enemy = enemyObject.GetComponent<game::EnemyVehicle>();
        ASSERT_NE(enemy, nullptr);
        const Vector3 at = enemyObject.transform().position();
        const Vector3 toLot = Vector3(-at.x, 0, -at.z).normalized();
        robot().SetPosition(Vector3(at.x, 0.1f, at.z) + toLot * 12.0f);
        runFor(6.0);
        ASSERT_TRUE(enemy->enabled()) << "woken";
        EXPECT_FLOAT_EQ(enemy->EnemyHealth, 100.0f);
        robot().SetPosition({0, 0.1f, 0});
        enemy->SetEnabled(false);
        runFor(1.0);
    }
}

// Each outer pane shatters under a blaster shot from the lot in front of it; a tap on the middle one
// shatters that one.
TEST_F(CombatLotFlow, GlassPanesBreakUnderTheBlasterAndUnderATap) {
    const auto broken = [&](const std::string& pane) { return find(pane) == nullptr; };
    // Broken copies in play: the distinct parents of shards.
    const auto shards = [&] {
        std::set<const Transform*> copies;
        for (engine::Rigidbody* piece : engine::Object::FindObjectsOfType<engine::Rigidbody>()) {
            const Transform* parent = piece->transform().parent();
            if (parent != nullptr && parent->gameObject().name == "GlassPaneBroken") copies.insert(parent);
        }
        return static_cast<int>(copies.size());
    };
    runFor(0.5);

    const std::vector<std::string> shot = {"Levels/Level10/GlassPane0", "Levels/Level10/GlassPane2"};
    for (size_t i = 0; i < shot.size(); ++i) {
        SCOPED_TRACE(shot[i]);
        standWithMuzzleAt(object(shot[i]).transform().position().x, 22.0f);
        pull(KeyCode::F);
        EXPECT_TRUE(broken(shot[i]));
        EXPECT_EQ(shards(), static_cast<int>(i) + 1) << "its shards are in its place";
    }
    EXPECT_FALSE(broken("Levels/Level10/GlassPane1"));

    GameObject& pane = object("Levels/Level10/GlassPane1");
    const Vector3 middle = pane.transform().position() + Vector3(0, 1.35f, 0);
    const Vector3 onScreen = engine::Camera::main()->WorldToScreenPoint(middle);
    input().setTouch(0, {onScreen.x, onScreen.y});
    step();
    input().liftTouch(0);
    step();
    EXPECT_TRUE(broken("Levels/Level10/GlassPane1"));
    EXPECT_EQ(shards(), 3);
    EXPECT_EQ(errors(), "");
}

}  // namespace
