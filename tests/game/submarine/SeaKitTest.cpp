/*
 * Checks the behaviours around the hull by feeding them engine input or moving the submarine and
 * then running frames. Keys and the throttle lever end in the same state that touch handlers set,
 * pickups switch on timed weapon modes, and the raider and the spawner act on their distance to
 * the submarine. Spawned things are counted by object name, so the fixture's two templates need
 * nothing but a name. The tests set a behaviour's fields before the first step starts it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SubmarineKit.h"
#include "game/submarine/PowerUpPickup.h"
#include "game/submarine/SeaRaider.h"
#include "game/submarine/SeaSpawner.h"
#include "game/submarine/SubmarineKeys.h"
#include "game/submarine/SubmarineThrottle.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using engine::KeyCode;
using engine::Vector3;

// The pieces round the hull that make the sea playable: keys, the throttle lever, pickups,
// raiders and the spawners that keep the sea stocked.
class SeaKitTest : public submarine_testing::SubmarineTest {
  protected:
    // The base constructor has already built the submarine. Failures are reported with EXPECT
    // because the fatal ASSERT macros cannot be used in a constructor.
    SeaKitTest() {
        auto& assets = engine().system<engine::SceneManager>().assets();
        std::string error;
        EXPECT_TRUE(assets.addTemplate("Buoy", R"({"name": "Buoy"})", error)) << error;
        EXPECT_TRUE(assets.addTemplate("Bolt", R"({"name": "Bolt"})", error)) << error;
        buoy = assets.findTemplate("Buoy", error);
        bolt = assets.findTemplate("Bolt", error);
    }
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }
    // Looked up in the engine's assets and never deleted here.
    engine::Template* buoy = nullptr;
    engine::Template* bolt = nullptr;
};

TEST_F(SeaKitTest, KeysDriveTheSameHandlersAsTheTouchButtons) {
    hull();
    auto& aim = make("Aim").AddComponent<game::PrecisionController>();
    engine::GameObject& cameraObject = make("View");
    aim.playerCamera = &cameraObject.AddComponent<engine::Camera>();
    aim.rearSightImage = icon;
    auto& keys = sub->AddComponent<game::SubmarineKeys>();
    keys.controller = sub->GetComponent<game::SubmarineController>();
    keys.weapons = sub->GetComponent<game::Weapons>();
    keys.leaks = sub->GetComponent<game::LeakController>();
    keys.precision = &aim;
    keys.captureMouse = false;
    auto& w = *sub->GetComponent<game::Weapons>();
    // Two types are on offer so that the Tab press below has another one to move to.
    w.availableWeaponTypes = {game::WeaponType::MachineGun, game::WeaponType::Torpedo};
    w.shotSpawn = &make("Muzzle", &sub->transform()).transform();
    w.shotPrefab = bolt;
    auto& steer = *sub->GetComponent<game::SubmarineController>();
    step();

    input().setKey(KeyCode::D, true);
    step();
    EXPECT_EQ(steer.inputHorizontal, 1.0f);
    input().setKey(KeyCode::D, false);
    // One key is released and its opposite pressed within the same frame. The axis has to end at
    // -1, not at the 0 of the release.
    input().setKey(KeyCode::LeftArrow, true);
    step();
    EXPECT_EQ(steer.inputHorizontal, -1.0f);
    input().setKey(KeyCode::LeftArrow, false);
    input().setKey(KeyCode::UpArrow, true);
    step();
    // A positive vertical input pushes the nose down, so climbing is -1. The sideways axis returns
    // to 0 in the same frame because its key was let go.
    EXPECT_EQ(steer.inputVertical, -1.0f) << "up climbs";
    EXPECT_EQ(steer.inputHorizontal, 0.0f);
    input().setKey(KeyCode::UpArrow, false);
    step();
    EXPECT_EQ(steer.inputVertical, 0.0f);
    // A touch button held meanwhile is not released by keys left alone.
    steer.BeginInputHorizontal(1);
    // No key changes in this frame. If the keys wrote their state every frame instead of on a
    // change, they would put 0 over the button's 1.
    step();
    EXPECT_EQ(steer.inputHorizontal, 1.0f);

    input().setKey(KeyCode::Space, true);
    step();
    EXPECT_TRUE(w.doFire);
    input().setKey(KeyCode::Space, false);
    step();
    EXPECT_FALSE(w.doFire);
    input().tapKey(KeyCode::Tab);
    step();
    EXPECT_EQ(w.selectedWeapon, game::WeaponType::Torpedo);
    // The aim mode itself is a toggle, so the keys have to switch it once on the press and once
    // more on the release to make it a hold.
    input().setMouseButton(1, true);
    step();
    EXPECT_TRUE(aim.isPrecisionMode) << "zoomed while the right button is held";
    input().setMouseButton(1, false);
    step();
    EXPECT_FALSE(aim.isPrecisionMode);

    auto& leak = *sub->GetComponent<game::LeakController>();
    // Below the leak threshold, so the next hit opens a leak and the repair key has an episode to
    // work on.
    sub->GetComponent<game::DamageController>()->currentHP = 40.0f;
    sub->GetComponent<game::DamageController>()->DoDamage(1, {0, 1, 0}, {0, 1, 0}, true);
    input().setKey(KeyCode::R, true);
    step();
    EXPECT_TRUE(leak.repairing);
    input().setKey(KeyCode::R, false);
    step();
    EXPECT_FALSE(leak.repairing);
    EXPECT_EQ(errors(), "");
}

// The lever moves 0.5 per second, so one second of raising gives 0.5. Four seconds of S would
// reach 0.5 - 2 = -1.5 and stop at the minimum of -0.5; five seconds of W would then reach 2 and
// stop at 1.
TEST_F(SeaKitTest, TheThrottleLeverMovesWhileHeldStaysWhereLeftAndFeedsTheAxis) {
    auto& lever = make("Lever").AddComponent<game::SubmarineThrottle>();
    lever.changeRate = 0.5f;
    lever.minValue = -0.5f;
    step();
    lever.BeginRaise();
    runFor(1.0);
    lever.EndRaise();
    // One more frame after the release lets the axis catch up with the final lever value.
    step();
    EXPECT_NEAR(lever.value, 0.5f, 0.02f);
    EXPECT_NEAR(engine::Input::GetAxis("Throttle"), lever.value, 1e-4f);
    runFor(1.0);
    EXPECT_NEAR(lever.value, 0.5f, 0.02f) << "stays";
    input().setKey(KeyCode::S, true);
    runFor(4.0);
    input().setKey(KeyCode::S, false);
    step();
    EXPECT_FLOAT_EQ(lever.value, -0.5f) << "full astern at most";
    input().setKey(KeyCode::W, true);
    runFor(5.0);
    EXPECT_FLOAT_EQ(lever.value, 1.0f);
}

TEST_F(SeaKitTest, APickupGivesTheSubmarineThatEntersItsPowerUp) {
    weapons();
    for (auto kind : {game::PowerUpKind::MultipleTorpedos, game::PowerUpKind::GuidedTorpedos}) {
        engine::GameObject& pickup = make("Pickup");
        // One unit from the centre of a hull sphere of radius 1, so the two overlap at once
        // without the submarine moving.
        pickup.transform().SetPosition({0, 0, 1});
        pickup.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        auto& gift = pickup.AddComponent<game::PowerUpPickup>();
        gift.kind = kind;
        gift.duration = 3.0f;
        runFor(0.1);
        auto& w = *sub->GetComponent<game::Weapons>();
        // A reference, not a copy: the second check below reads the flag as it is after the time
        // has run out.
        const bool& on = kind == game::PowerUpKind::GuidedTorpedos ? w.guidedTorpedosActivated
                                                                   : w.multipleTorpedosActivated;
        EXPECT_TRUE(on);
        engine::Object::Destroy(&pickup);
        // With the 0.1 s already run, this passes the 3 s duration.
        runFor(3.0);
        EXPECT_FALSE(on) << "for its duration";
    }
}

// The raider starts at the origin, 200 from the submarine. At 20 per second it can cover only 40
// in the first two seconds, which leaves it far outside its range of 60. It gets within range
// after about seven seconds, and the remaining five at one shot per half second give around ten
// bolts.
TEST_F(SeaKitTest, ARaiderCirclesClosesInAndFiresOnlyWithinRange) {
    sub->transform().SetPosition({0, 0, 200});
    engine::GameObject& craft = make("Raider");
    auto& raider = craft.AddComponent<game::SeaRaider>();
    raider.patrolRadius = 10.0f;
    raider.fireRange = 60.0f;
    raider.fireInterval = 0.5f;
    raider.chaseRange = 300.0f;
    raider.chaseSpeed = 20.0f;
    raider.holdDistance = 40.0f;
    raider.gun = &make("Gun", &craft.transform()).transform();
    raider.muzzle = &make("Muzzle", &craft.transform()).transform();
    raider.shotPrefab = bolt;
    step();
    // After its first step the craft is already on the patrol circle, 10 away from where it was
    // placed.
    EXPECT_NEAR(Vector3::Distance(craft.transform().position(), {0, 0, 0}), 10.0f, 0.5f);
    runFor(2.0);
    EXPECT_EQ(count("Bolt"), 0) << "out of range";
    runFor(10.0);
    const Vector3 at = craft.transform().position();
    // The band from 25 to 55 surrounds the hold distance of 40, with room for the circling.
    EXPECT_LT(Vector3::Distance(at, {0, 0, 200}), 55.0f) << "closed in";
    EXPECT_GT(Vector3::Distance(at, {0, 0, 200}), 25.0f) << "but holds off";
    EXPECT_GT(count("Bolt"), 5);
}

TEST_F(SeaKitTest, ASpawnerKeepsItsCountRoundTheSubmarineAndDropsWhatIsLeftFarBehind) {
    auto& stock = make("Stock").AddComponent<game::SeaSpawner>();
    stock.prefab = buoy;
    stock.around = &sub->transform();
    stock.count = 4;
    stock.minDistance = 50.0f;
    stock.maxDistance = 100.0f;
    stock.despawnDistance = 300.0f;
    stock.checkInterval = 1.0f;
    // Spawns stay within 30 degrees of the heading. The cosine of 30 degrees is about 0.866, so
    // the share of the distance that lies along z must exceed the 0.85 tested below.
    stock.aheadAngle = 30.0f;
    step();
    EXPECT_EQ(count("Buoy"), 4);
    for (const auto& g : engine_->objects()) {
        if (g->name != "Buoy") continue;
        const Vector3 p = g->transform().position();
        // Height is left out: the ring of 50 to 100 is measured in the horizontal plane.
        const float flat = std::hypot(p.x, p.z);
        EXPECT_GE(flat, 49.9f);
        EXPECT_LE(flat, 100.1f);
        EXPECT_GT(p.z, flat * 0.85f) << "ahead of the heading (+z)";
    }
    for (const auto& g : engine_->objects())
        if (g->name == "Buoy") {
            engine::Object::Destroy(g.get());
            // Exactly one buoy goes, so the refill has one gap to close.
            break;
        }
    // Just longer than the check interval, so one check is sure to fall inside.
    runFor(1.1);
    EXPECT_EQ(count("Buoy"), 4) << "refilled";
    // The old buoys lie within 100 of the origin and are now at least 900 behind, well past the
    // despawn distance of 300. Replacements are placed relative to the new position, so they all
    // lie beyond z = 1000.
    sub->transform().SetPosition({0, 0, 1000});
    runFor(1.1);
    EXPECT_EQ(count("Buoy"), 4) << "the old ones went, new ones came";
    for (const auto& g : engine_->objects())
        if (g->name == "Buoy") {
            EXPECT_GT(g->transform().position().z, 1000.0f);
        }
}

// A kill not yet scored is not wiped by a new target's start: the refill waits for the score.
TEST_F(SeaKitTest, ARefillWaitsWhileAKillIsStillToBeScored) {
    auto& stock = make("Stock").AddComponent<game::SeaSpawner>();
    stock.prefab = buoy;
    stock.around = &sub->transform();
    stock.count = 2;
    stock.checkInterval = 0.5f;
    // Without an opening stock, the zero count below can only come from checks that held back;
    // about four of them fall within the two seconds.
    stock.spawnAtStart = false;
    engine::PlayerPrefs::SetInt("enemydie", 1);
    runFor(2.0);
    EXPECT_EQ(count("Buoy"), 0);
    // Plays the part of the scoring. A single interval of 0.5 s is then enough to fill up to two.
    engine::PlayerPrefs::SetInt("enemydie", 0);
    runFor(0.6);
    EXPECT_EQ(count("Buoy"), 2);
}

}  // namespace
