/*
 * Checks the air combat components in a running engine: launchers that fire and reload, the
 * controller that gathers them, aiming at tagged targets, touch areas, tilt from keys and the
 * mouse lock. Shots are made from one template registered by the fixture and are found again
 * through their DamageDealer component. Timers advance with engine steps, and input is set first,
 * then stepped, then read. Touch positions count y upwards from the bottom of the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/aircombat/DamageDealer.h"
#include "platform/aircombat/MouseLock.h"
#include "platform/aircombat/TouchArea.h"
#include "platform/aircombat/WeaponController.h"
#include "platform/aircombat/WeaponLauncher.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::GameObject;
using engine::InputSystem;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;
using engine::WeaponController;
using engine::WeaponLauncher;

class AirCombatKit : public testing_support::EngineTest {
  protected:
    AirCombatKit() {
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        // The template's own tag, "Old", lets a test see whether a launcher replaced the
        // projectile's tags or left them alone.
        EXPECT_TRUE(assets.addTemplate("Round", R"({"name": "Round",
            "components": [{"type": "DamageDealer", "TargetTag": ["Old"]}]})",
                                       error))
            << error;
        round = assets.findTemplate("Round", error);
    }
    InputSystem& input() { return engine().system<InputSystem>(); }
    std::vector<GameObject*> rounds() {
        std::vector<GameObject*> found;
        // Any object with a DamageDealer counts as a round. The tests rely on creation order: the
        // first entry is the oldest shot and the last entry the newest.
        for (auto* dealer : engine::Object::FindObjectsOfType<engine::DamageDealer>())
            found.push_back(&dealer->gameObject());
        return found;
    }
    WeaponLauncher& launcher(GameObject& on) {
        auto& l = on.AddComponent<WeaponLauncher>();
        l.Missile = round;
        return l;
    }

    engine::Template* round = nullptr;
};

TEST_F(AirCombatKit, ALauncherKeepsItsFireRateEmptiesItsMagazineAndReloadsByItself) {
    GameObject& gun = make("Gun");
    gun.transform().SetPosition({1, 2, 3});
    WeaponLauncher& l = launcher(gun);
    l.FireRate = 0.5f;
    l.AmmoMax = l.Ammo = 2;
    l.ReloadTime = 1.0f;
    step();

    EXPECT_TRUE(l.Shoot());
    EXPECT_FALSE(l.Shoot()) << "within the fire rate";
    ASSERT_EQ(rounds().size(), 1u);
    EXPECT_EQ(rounds()[0]->transform().position(), Vector3(1, 2, 3)) << "made at the muzzle";
    // The first shot left one round, and after the 0.5 s fire rate the second empties the
    // magazine, which starts the reload without any call for it.
    runFor(0.5);
    EXPECT_TRUE(l.Shoot());
    EXPECT_EQ(l.Ammo, 0);
    EXPECT_FLOAT_EQ(l.ReloadingProcess, 1.0f) << "the whole reload still to go";
    runFor(0.6);
    EXPECT_FALSE(l.Shoot()) << "empty while reloading";
    // ReloadingProcess is the share of the reload still to go: 0.6 s into a 1 s reload leaves 0.4.
    // The tolerance allows for time advancing in whole frames. After another 0.5 s it is 0 and the
    // magazine holds 2 again.
    EXPECT_NEAR(l.ReloadingProcess, 0.4f, 0.03f);
    runFor(0.5);
    EXPECT_EQ(l.ReloadingProcess, 0.0f);
    EXPECT_EQ(l.Ammo, 2) << "refilled";
    EXPECT_TRUE(l.Shoot());
    EXPECT_EQ(rounds().size(), 3u);
}

TEST_F(AirCombatKit, InfiniteAmmunitionNeverEmptiesAndALauncherWithoutAProjectileFiresNothing) {
    GameObject& gun = make("Gun");
    WeaponLauncher& l = launcher(gun);
    // A fire rate of 0 lets all five shots leave in the same frame.
    l.FireRate = 0.0f;
    l.InfinityAmmo = true;
    // With infinite ammunition an empty magazine neither blocks a shot nor starts a reload.
    l.Ammo = 0;
    step();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(l.Shoot());
    EXPECT_EQ(rounds().size(), 5u);
    EXPECT_EQ(l.ReloadingProcess, 0.0f);

    // Added without the launcher() helper, so no projectile is set and Shoot() has to return
    // false.
    WeaponLauncher& empty = make("Rack").AddComponent<WeaponLauncher>();
    EXPECT_FALSE(empty.Shoot());
}

TEST_F(AirCombatKit, TheControllerTakesTheLaunchersBelowItAndCreditsItsAircraftWithEveryShot) {
    GameObject& aircraft = make("Aircraft");
    GameObject& left = make("Left", &aircraft.transform());
    GameObject& rack = make("Rack", &aircraft.transform());
    WeaponLauncher& gun = launcher(left);
    WeaponLauncher& missiles = launcher(rack);
    missiles.TargetTag = {"Enemy"};
    auto& weapons = aircraft.AddComponent<WeaponController>();
    // The controller's list is never filled by hand: after this step it holds the launchers of the
    // child objects, in the order the children were made.
    step();
    ASSERT_EQ(weapons.WeaponLists.size(), 2u);
    EXPECT_EQ(weapons.WeaponLists[0].get(), &gun);
    EXPECT_EQ(weapons.WeaponLists[1].get(), &missiles);

    // Without an index the current weapon fires, here the first. With index 1 the second fires,
    // and the two indices outside the list are ignored, so only two rounds exist.
    weapons.LaunchWeapon();
    weapons.LaunchWeapon(1);
    weapons.LaunchWeapon(2);  // no such launcher
    weapons.LaunchWeapon(-1);
    const std::vector<GameObject*> shots = rounds();
    ASSERT_EQ(shots.size(), 2u);
    // The launchers sit on child objects, yet the owner of each shot must be the aircraft that
    // carries the controller.
    for (GameObject* shot : shots)
        EXPECT_EQ(shot->GetComponent<engine::DamageDealer>()->Owner.get(), &aircraft);
    EXPECT_EQ(shots[0]->GetComponent<engine::DamageDealer>()->TargetTag, std::vector<std::string>{"Old"})
        << "a launcher without tags leaves the projectile's own";
    EXPECT_EQ(shots[1]->GetComponent<engine::DamageDealer>()->TargetTag, std::vector<std::string>{"Enemy"});

    // Reaching 1 here shows that LaunchWeapon(1) fired the second launcher without making it the
    // current one.
    weapons.SwitchWeapon();
    EXPECT_EQ(weapons.CurrentWeapon, 1);
    EXPECT_EQ(weapons.Current().get(), &missiles);
    weapons.SwitchWeapon();
    EXPECT_EQ(weapons.CurrentWeapon, 0) << "back to the first after the last";
}

TEST_F(AirCombatKit, ALockOnTurnsALaunchTowardTheNearestTaggedObjectInsideItsCone) {
    GameObject& gun = make("Gun");
    WeaponLauncher& l = launcher(gun);
    // No waiting time and no magazine limit, so each case can fire whatever the case before it
    // did.
    l.FireRate = 0;
    l.InfinityAmmo = true;
    l.TargetTag = {"Enemy"};
    l.AimCone = 6;
    l.AimRange = 400;
    l.Owner = &gun;
    // The gun carries the target tag itself and is nearer than any target, so it would be picked
    // if the owner were not left out.
    gun.SetTag("Enemy");  // its own aircraft is never a target
    struct Case {
        const char* name;
        float degrees, distance;
        bool locked;
    };
    // Each refused case breaks the aim in its own way: 10 degrees lies outside the cone of 6, 450
    // is beyond the range of 400 although only 2 degrees off, and 180 degrees is close but behind.
    const std::vector<Case> cases = {
        {"4 degrees off", 4, 200, true},
        {"10 degrees off", 10, 200, false},
        {"beyond its range", 2, 450, false},
        {"behind", 180, 100, false},
    };
    for (const Case& c : cases) {
        GameObject& target = make("Target");
        target.SetTag("Enemy");
        // Turning a forward vector about y puts the target that many degrees off the gun's line of
        // fire. The gun stands at the origin, so the target's normalized position is also the
        // direction to it.
        target.transform().SetPosition(engine::Quaternion::Euler(0, c.degrees, 0) *
                                       Vector3(0, 0, c.distance));
        step();
        ASSERT_TRUE(l.Shoot()) << c.name;
        const Vector3 flies = rounds().back()->transform().forward();
        const Vector3 wanted = c.locked ? target.transform().position().normalized() : Vector3(0, 0, 1);
        EXPECT_TRUE(engine::Mathf::Approximately(flies, wanted, 1e-3f)) << c.name;
        // The rounds and the target are removed before the next case, which leaves one target in
        // the scene and makes the last round the one just fired.
        for (GameObject* r : rounds()) engine::Object::Destroy(r);
        engine::Object::Destroy(&target);
        step();
    }
}

// A touch area over the left half of a 1280 x 720 screen.
class TouchAreas : public AirCombatKit {
  protected:
    // The area is 620 high on a 720 high screen, so the top 100 pixels lie outside it and a touch
    // at y = 650 does not count.
    engine::TouchArea area{engine::Rect(0, 0, 640, 620)};
};

TEST_F(TouchAreas, APressIsAFingerJustDownOrHoldingStillInsideTheArea) {
    struct Case {
        const char* name;
        std::vector<Vector2> positions;  // one per frame
        bool pressed;
    };
    const std::vector<Case> cases = {
        {"just down", {{100, 100}}, true},           {"holding still", {{100, 100}, {100, 100}}, true},
        {"moving", {{100, 100}, {140, 100}}, false}, {"outside", {{900, 100}}, false},
        {"on the top strip", {{100, 650}}, false},
    };
    for (const Case& c : cases) {
        // The number of positions sets the kind of touch: one frame is a finger just down, two
        // equal positions are a finger holding still, and two different ones are a moving finger.
        for (Vector2 p : c.positions) {
            input().setTouch(3, p);
            step();
        }
        EXPECT_EQ(area.OnTouchPress(), c.pressed) << c.name;
        // Two frames pass after the lift before the check, which also leaves the next case without
        // a finger on the screen.
        input().liftTouch(3);
        step();
        step();
        EXPECT_FALSE(area.OnTouchPress()) << c.name << ": lifted";
    }
}

TEST_F(TouchAreas, ADragReadsTheOffsetDownTheScreenHalvingWhileTheFingerHoldsStill) {
    input().setTouch(0, {200, 300});
    step();
    EXPECT_EQ(area.OnDragDirection(), Vector2(0, 0)) << "the reference starts under the finger";
    input().setTouch(0, {240, 280});  // right and down the screen
    step();
    // The finger went from (200, 300) to (240, 280). The result is positive to the right and down
    // the screen, so the drop of 20 in y reads as +20. While the finger rests, each further frame
    // halves the offset: 40, 20, 10.
    EXPECT_EQ(area.OnDragDirection(), Vector2(40, 20));
    step();
    EXPECT_EQ(area.OnDragDirection(), Vector2(20, 10));
    step();
    EXPECT_EQ(area.OnDragDirection(), Vector2(10, 5));
    input().liftTouch(0);
    step();
    step();
    EXPECT_EQ(area.OnDragDirection(), Vector2(0, 0));
}

TEST_F(TouchAreas, TheSlideIsWhereTheLastTouchInsideWasAsSharesOfTheArea) {
    engine::TouchArea strip(engine::Rect(0, 0, 640, 50));
    EXPECT_EQ(strip.OnTouchSlide(), Vector2(0, 0));
    input().setTouch(1, {480, 25});
    step();
    // The result is dropped on purpose: the call lets the strip take in the touch, which
    // OnTouchSlide() then reports as shares, 480 / 640 = 0.75 and 25 / 50 = 0.5.
    strip.OnDragDirection();
    EXPECT_EQ(strip.OnTouchSlide(), Vector2(0.75f, 0.5f));
    input().liftTouch(1);
    step();
    step();
    strip.OnDragDirection();
    EXPECT_EQ(strip.OnTouchSlide(), Vector2(0.75f, 0.5f)) << "kept after the finger leaves";
}

TEST_F(AirCombatKit, TiltFromKeysIsOffByDefaultAndLeansAndTipsFromAPhonesRestOn) {
    input().setTilt({0.1f, 0.2f, -0.9f});
    input().setKey(KeyCode::L, true);
    step();
    EXPECT_EQ(engine::Input::acceleration(), Vector3(0.1f, 0.2f, -0.9f)) << "the device's own tilt";

    input().simulateTiltFromKeys = true;
    // Only the key is released; the device tilt set above stays in place, and the simulated rest
    // position must take over from it.
    input().setKey(KeyCode::L, false);
    step();
    EXPECT_FLOAT_EQ(engine::Input::acceleration().x, 0.0f);
    EXPECT_FLOAT_EQ(engine::Input::acceleration().y, -0.3f) << "at rest, held tipped toward the player";
    struct Case {
        KeyCode key;
        float x, y;
    };
    for (const Case& c : {Case{KeyCode::L, 0.5f, -0.3f}, Case{KeyCode::J, -0.5f, -0.3f},
                          Case{KeyCode::I, 0.0f, 0.1f}, Case{KeyCode::K, 0.0f, -0.7f}}) {
        input().setKey(c.key, true);
        step();
        EXPECT_FLOAT_EQ(engine::Input::acceleration().x, c.x) << static_cast<int>(c.key);
        EXPECT_NEAR(engine::Input::acceleration().y, c.y, 1e-6f) << static_cast<int>(c.key);
        EXPECT_LT(engine::Input::acceleration().z, 0.0f);
        // Released without a step of its own, so the release and the next key's press arrive in
        // the same frame and no frame has both keys down.
        input().setKey(c.key, false);
    }
}

TEST_F(AirCombatKit, TheMouseLockHoldsTheMouseWhileLockedAndEnabled) {
    auto& lock = make("Lock").AddComponent<engine::MouseLock>();
    step();
    EXPECT_TRUE(input().cursorLocked());
    lock.MouseLocked = false;
    step();
    EXPECT_FALSE(input().cursorLocked());
    lock.MouseLocked = true;
    step();
    EXPECT_TRUE(input().cursorLocked());
    // Disabling the component frees the mouse at once, whereas the test lets a frame pass after
    // each change of MouseLocked.
    lock.SetEnabled(false);
    EXPECT_FALSE(input().cursorLocked());
}

}  // namespace
