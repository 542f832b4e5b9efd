/*
 * Puts the player's aircraft into a small air battle and drives it as a player would, through
 * touches, tilt, keys, mouse and on-screen buttons. The controls turn that input into roll, pitch,
 * yaw, speed and shots, which the tests read from the flight model, the weapon controller and the
 * rounds in the scene. The HUD is checked through the list of drawing commands of the last GUI
 * pass, in the order they were drawn. Its mode in turn governs the controls, the mouse lock and
 * the clock, and a change of mode takes full effect one pass after it is made, so several tests
 * step twice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/EnemyDead.h"
#include "game/flight/DamageManager.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/FlightView.h"
#include "game/flight/GameManager1.h"
#include "game/flight/GameUI.h"
#include "game/flight/PlayerController1.h"
#include "game/flight/PlayerManager.h"
#include "game/shared/Hits.h"
#include "platform/aircombat/DamageDealer.h"
#include "platform/aircombat/MouseLock.h"
#include "platform/aircombat/WeaponController.h"
#include "platform/aircombat/WeaponLauncher.h"
#include "platform/assets/Texture.h"
#include "platform/cameras/Camera.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;
using game::FlightSystem;
using game::GameUI;
using game::PlayerController1;

// The player's aircraft on a 1280 x 720 screen, without gravity, with two guns (the first fires a
// round per launch) and the score and HUD of an air battle.
class PlayerAircraft : public testing_support::GameTest {
  protected:
    PlayerAircraft() {
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        EXPECT_TRUE(assets.addTemplate(
            "Round", R"({"name": "Round", "components": [{"type": "DamageDealer"}]})", error))
            << error;
        aircraft = &make("Player");
        aircraft->AddComponent<engine::Rigidbody>().SetUseGravity(false);
        flight = &aircraft->AddComponent<FlightSystem>();
        armour = &aircraft->AddComponent<game::DamageManager>();
        // The order matters: the gun becomes weapon 0 and the rack weapon 1, which are the numbers
        // the tests compare with CurrentWeapon and use as indexes into launchers.
        for (const char* name : {"Gun", "Rack"}) {
            auto& l = make(name, &aircraft->transform()).AddComponent<engine::WeaponLauncher>();
            l.Missile = assets.findTemplate("Round", error);
            // Without a wait between launches, each frame in which the controls fire adds a round,
            // so round counts tell how many frames fired.
            l.FireRate = 0;
            launchers.push_back(&l);
        }
        weapons = &aircraft->AddComponent<engine::WeaponController>();
        controls = &aircraft->AddComponent<PlayerController1>();
        aircraft->AddComponent<game::PlayerManager>();
        GameObject& battle = make("Battle");
        score = &battle.AddComponent<game::GameManager1>();
        hud = &battle.AddComponent<GameUI>();
        lock = &battle.AddComponent<engine::MouseLock>();
        // One frame lets the components start, so the touch areas are already cut and the HUD is
        // running when a test begins.
        step();
    }
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }
    engine::GuiSystem& gui() { return engine().system<engine::GuiSystem>(); }
    static int rounds() {
        return static_cast<int>(engine::Object::FindObjectsOfType<engine::DamageDealer>().size());
    }
    // Keeps the labels of the last pass in drawing order and leaves out textures and buttons, so a
    // test can compare the whole text of the HUD at once.
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const auto& c : engine_->system<engine::GuiSystem>().lastPass())
            if (c.kind == engine::GuiCommandKind::Label) out.push_back(c.text);
        return out;
    }
    // Looks through the last pass only, so a text set since then is not found until another step
    // has drawn it.
    bool drawn(const std::string& text) const {
        return engine_->system<engine::GuiSystem>().find(text) != nullptr;
    }

    GameObject* aircraft = nullptr;
    FlightSystem* flight = nullptr;
    game::DamageManager* armour = nullptr;
    std::vector<engine::WeaponLauncher*> launchers;
    engine::WeaponController* weapons = nullptr;
    PlayerController1* controls = nullptr;
    game::GameManager1* score = nullptr;
    GameUI* hud = nullptr;
    engine::MouseLock* lock = nullptr;
};

TEST_F(PlayerAircraft, TheScreenIsCutIntoStickFireSwitchAndThrottleAreas) {
    // The screen is halved at 640. On the left, the lowest-numbered 620 rows steer and the other
    // 100 switch weapons, which makes up the 720. The throttle strip of 50 rows lies inside the
    // stick area, so a touch there falls in both.
    EXPECT_EQ(controls->controllerTouch.Area, engine::Rect(0, 0, 640, 620));
    EXPECT_EQ(controls->fireTouch.Area, engine::Rect(640, 0, 640, 720));
    EXPECT_EQ(controls->switchTouch.Area, engine::Rect(0, 620, 640, 100));
    EXPECT_EQ(controls->sliceTouch.Area, engine::Rect(0, 0, 640, 50));
}

TEST_F(PlayerAircraft, ADragOnTheLeftHalfRollsAndPitchesUpAndAStillFingerLetsTheStickGo) {
    // The first touch sets the point from which the drag is measured; the second, 40 to the right
    // and 40 down, gives the reading.
    input().setTouch(0, {300, 300});
    step();
    input().setTouch(0, {340, 260});  // right, and down the screen
    step();
    EXPECT_TRUE(flight->FixedX);
    EXPECT_FALSE(flight->FixedY);
    EXPECT_TRUE(flight->FixedZ);
    EXPECT_GT(flight->roll, 0.0f) << "banks right";
    EXPECT_LT(flight->pitch, 0.0f) << "dragging down lifts the nose";
    EXPECT_GT(flight->yaw, 0.0f) << "and turns right";
    // The finger stays put: the drag reading halves every frame, and the stick follows it back.
    runFor(0.4);
    // Halved each frame, a reading of 40 is below 1 after six frames, so by now the roll is on its
    // way back and must lose at least half of what is left within the next second.
    const float settling = flight->roll;
    runFor(1);
    EXPECT_LT(flight->roll, settling * 0.5f);
}

TEST_F(PlayerAircraft, TiltSteersWithThePhoneHeldTippedTowardThePlayerAsLevel) {
    // This flag makes the controls read the tilt sensor instead of the drag.
    controls->Acceleration = true;
    struct Case {
        const char* name;
        Vector3 tilt;
        int roll, pitch;  // signs
    };
    // A y of -0.3 counts as level. The last two cases lie 0.4 to either side of it: 0.1 pushes the
    // nose down and -0.7 lifts it.
    const std::vector<Case> cases = {
        {"held at rest", {0, -0.3f, -0.95f}, 0, 0},      {"leaned right", {0.3f, -0.3f, -0.9f}, 1, 0},
        {"leaned left", {-0.3f, -0.3f, -0.9f}, -1, 0},   {"top tipped away", {0, 0.1f, -0.99f}, 0, 1},
        {"top tipped toward", {0, -0.7f, -0.7f}, 0, -1},
    };
    // Values within a millionth of zero count as no input, so rounding left over from the
    // subtraction of the rest position does not look like steering.
    auto sign = [](float v) { return v > 1e-6f ? 1 : v < -1e-6f ? -1 : 0; };
    for (const Case& c : cases) {
        // The stick values are cleared so that a lean from the case before cannot pass for this
        // one's.
        flight->roll = flight->pitch = flight->yaw = 0;
        input().setTilt(c.tilt);
        step();
        EXPECT_EQ(sign(flight->roll), c.roll) << c.name;
        EXPECT_EQ(sign(flight->pitch), c.pitch) << c.name;
        EXPECT_EQ(sign(flight->yaw), c.roll) << c.name << ": turns with the lean";
        EXPECT_FALSE(flight->FixedX) << c.name;
        EXPECT_TRUE(flight->FixedZ) << c.name;
    }
}

TEST_F(PlayerAircraft, TheThrottleStripBoostsByHowFarRightTheFingerIs) {
    struct Case {
        float x;
        bool boosts;
    };
    // The strip is 640 wide, so x 0 asks for no boost and x 639 for nearly the full one.
    for (const Case& c : {Case{0, false}, Case{639, true}}) {
        // Each case starts from cruising speed, so speed gained in an earlier case does not count.
        flight->MoveSpeed = flight->Speed;
        input().setTouch(4, {c.x, 20});
        runFor(1);
        // The speed must cover more than 80 percent of the way from cruising to top speed within
        // the second.
        if (c.boosts)
            EXPECT_GT(flight->MoveSpeed, flight->Speed + 0.8f * (flight->SpeedMax - flight->Speed)) << c.x;
        else
            EXPECT_FLOAT_EQ(flight->MoveSpeed, flight->Speed) << c.x;
        // Lifting the finger and letting two frames pass ends this touch before the next case puts
        // it down elsewhere.
        input().liftTouch(4);
        step();
        step();
    }
}

TEST_F(PlayerAircraft, TheRightHalfFiresUnderAFingerJustDownOrHoldingStillNotAMovingOne) {
    input().setTouch(1, {1000, 300});
    step();
    EXPECT_EQ(rounds(), 1) << "just down";
    input().setTouch(1, {1010, 320});
    step();
    EXPECT_EQ(rounds(), 1) << "moving";
    // No new position is set, so the same finger now counts as still and the gun fires again.
    step();
    EXPECT_EQ(rounds(), 2) << "holding still";
}

TEST_F(PlayerAircraft, OnADesktopKeysAndTheMouseFlyFireAndSwitchWeapons) {
    input().setKey(KeyCode::D, true);
    input().setKey(KeyCode::W, true);
    runFor(0.5);
    EXPECT_GT(flight->roll, 0.0f) << "D banks right";
    // A positive pitch points the nose down, the same sense as in the drag test, where lifting the
    // nose gives a negative one.
    EXPECT_GT(flight->pitch, 0.0f) << "W pushes the nose down";
    input().setKey(KeyCode::D, false);
    input().setKey(KeyCode::W, false);
    // The key is down for a single frame. Held longer, it would add a round for each frame.
    input().setKey(KeyCode::Space, true);
    step();
    input().setKey(KeyCode::Space, false);
    EXPECT_EQ(rounds(), 1);
    input().setMouseButton(1, true);
    step();
    input().setMouseButton(1, false);
    // The button is released before this frame, so one press moves the choice once, from weapon 0
    // to weapon 1.
    step();
    EXPECT_EQ(weapons->CurrentWeapon, 1) << "the right mouse button switches guns";
}

TEST_F(PlayerAircraft, WhileInactiveTheControlsAreNotRead) {
    controls->Active = false;
    hud->SetEnabled(false);  // it would switch them back on
    // The finger is in the fire area and the key would bank the aircraft, so both ways of control
    // are tried at once.
    input().setTouch(1, {1000, 300});
    input().setKey(KeyCode::D, true);
    runFor(0.5);
    EXPECT_EQ(rounds(), 0);
    EXPECT_EQ(flight->roll, 0.0f);
}

TEST_F(PlayerAircraft, TheOptionButtonsToggleTiltAndSimpleControlAndSwitchWeapons) {
    // The option buttons are shown along with the how-to, and they must have been drawn once
    // before they can be pressed.
    controls->ShowHowto = true;
    step();
    EXPECT_TRUE(drawn("Gyroscope False"));
    EXPECT_TRUE(drawn("Simple Control False"));
    // Buttons are pressed by their caption, and this one contains the current setting, so its name
    // changes once the press has been handled in the next pass.
    gui().pressButton("Gyroscope False");
    gui().pressButton("Simple Control False");
    gui().pressButton("Change Weapons");
    gui().pressButton("Change View");  // no flight camera in this scene: nothing happens
    step();
    EXPECT_TRUE(controls->Acceleration);
    EXPECT_TRUE(controls->SimpleControl);
    EXPECT_EQ(weapons->CurrentWeapon, 1);
    // The settings have changed by now, but it takes another frame until the captions show them
    // and the flight model has its copy.
    step();
    EXPECT_TRUE(drawn("Gyroscope True"));
    EXPECT_TRUE(flight->SimpleControl) << "copied to the flight model";
}

TEST_F(PlayerAircraft, TheHudShowsKillsScoreArmourAndAmmunition) {
    score->AddScore(1);
    score->AddScore(1);
    armour->HP = 80;
    step();
    // Each AddScore(1) adds one kill and one point. The whole list is compared, so an extra label
    // or a different order fails as well.
    EXPECT_EQ(labels(), (std::vector<std::string>{"Kills 2", "Score 2", "ARMOR 80", "30",
                                                  "R Mouse : Switch Guns C : Change Camera"}));
    launchers[0]->SetEnabled(false);  // its reload is held where the test puts it
    launchers[0]->Ammo = 0;
    // The HUD shows what is left of the reload: 1 - 0.63 gives 37 percent.
    launchers[0]->ReloadingProcess = 0.63f;
    step();
    EXPECT_TRUE(drawn("Reloading 37%"));
    launchers[0]->InfinityAmmo = true;
    step();
    // Of the five labels listed above, the ammunition count is the one that goes.
    EXPECT_EQ(labels().size(), 4u) << "no ammunition count for an endless gun";
}

// The weapon block: a plate under the icon, the weapon's name to the icon's left, the ammunition
// count above it, all within the plate and none over another.
TEST_F(PlayerAircraft, TheWeaponInUseIsNamedBesideItsIconOnAPlate) {
    // Drawing commands are told apart by the texture they point to, so the plate and each icon get
    // a texture of their own.
    engine::Texture plate("Plate"), gunIcon("GunIcon"), rackIcon("RackIcon");
    hud->Plate = &plate;
    launchers[0]->Icon = &gunIcon;
    launchers[0]->DisplayName = "GUN";
    launchers[1]->Icon = &rackIcon;
    launchers[1]->DisplayName = "MISSILE";
    weapons->CurrentWeapon = 0;
    step();
    const auto pass = gui().lastPass();
    // Gives the place of the first matching command in the pass, or -1 if there is none. The
    // results serve as indexes further down, so they are asserted to be 0 or more first.
    const auto at = [&](auto match) {
        for (std::size_t i = 0; i < pass.size(); ++i)
            if (match(pass[i])) return static_cast<int>(i);
        return -1;
    };
    const int plateAt = at([&](const engine::GuiCommand& c) { return c.texture.get() == &plate; });
    const int iconAt = at([&](const engine::GuiCommand& c) { return c.texture.get() == &gunIcon; });
    const int nameAt = at([](const engine::GuiCommand& c) { return c.text == "GUN"; });
    const int ammoAt = at([](const engine::GuiCommand& c) { return c.text == "30"; });
    ASSERT_GE(plateAt, 0);
    ASSERT_GE(iconAt, 0);
    ASSERT_GE(nameAt, 0);
    ASSERT_GE(ammoAt, 0);
    // Later commands paint over earlier ones, so a lower index means further back.
    EXPECT_LT(plateAt, iconAt) << "the plate goes under the icon";
    EXPECT_LT(plateAt, nameAt);
    const engine::Rect p = pass[plateAt].rect, icon = pass[iconAt].rect, name = pass[nameAt].rect;
    // The rectangles of icon, name and count are each held against all four edges of the plate.
    for (const engine::Rect& r : {icon, name, pass[ammoAt].rect}) {
        EXPECT_GE(r.x, p.x);
        EXPECT_GE(r.y, p.y);
        EXPECT_LE(r.x + r.width, p.x + p.width);
        EXPECT_LE(r.y + r.height, p.y + p.height);
    }
    EXPECT_LE(name.x + name.width, icon.x) << "the name sits left of the icon";
    // The plate itself must also end within the 1280 x 720 screen, which then holds for everything
    // on it.
    EXPECT_LE(p.x + p.width, 1280.0f);
    EXPECT_LE(p.y + p.height, 720.0f);

    weapons->CurrentWeapon = 1;
    step();
    EXPECT_TRUE(drawn("MISSILE"));
    EXPECT_FALSE(drawn("GUN"));
}

// Paused or over, a shade covers the whole screen first, so the title and buttons read over the
// battle; playing, nothing dims it.
TEST_F(PlayerAircraft, ThePauseAndGameOverScreensDimTheBattleBehindThem) {
    engine::Texture shade("Shade");
    hud->ScreenShade = &shade;
    // Finds the shade in the last pass and checks on the way that it covers the full screen; -1
    // means it was not drawn.
    const auto shadeAt = [&]() {
        const auto pass = gui().lastPass();
        for (std::size_t i = 0; i < pass.size(); ++i)
            if (pass[i].texture.get() == &shade) {
                EXPECT_EQ(pass[i].rect, engine::Rect(0, 0, 1280, 720));
                return static_cast<int>(i);
            }
        return -1;
    };
    step();
    EXPECT_EQ(shadeAt(), -1);
    // The mode is set directly, so one step is enough to draw the screen that belongs to it.
    for (const int mode : {GameUI::kPaused, GameUI::kGameOver}) {
        SCOPED_TRACE(mode);
        hud->Mode = mode;
        step();
        EXPECT_EQ(shadeAt(), 0) << "drawn before the title and buttons";
    }
}

TEST_F(PlayerAircraft, EscapePausesFromTheNextPassStoppingTimeAndControlsUntilResumed) {
    input().tapKey(KeyCode::Escape);
    step();
    EXPECT_EQ(hud->Mode, GameUI::kPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "shown from the next pass";
    // The first pass set the mode; this one acts on it and stops time, the controls and the mouse
    // lock.
    step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(controls->Active);
    EXPECT_FALSE(lock->MouseLocked);
    EXPECT_TRUE(drawn("Pause"));
    const Vector3 at = aircraft->transform().position();
    // This touch is in the fire area and would shoot at once if the controls were being read.
    input().setTouch(1, {1000, 300});
    runFor(0.5);
    EXPECT_EQ(rounds(), 0) << "no firing while paused";
    EXPECT_EQ(aircraft->transform().position(), at) << "nor flying";
    // A finger left down would go on firing after the game resumes.
    input().liftTouch(1);

    gui().pressButton("Resume");
    step();
    EXPECT_EQ(hud->Mode, GameUI::kPlaying);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The clock already runs again after the first pass, but the controls and the mouse lock come
    // back with this one.
    step();
    EXPECT_TRUE(controls->Active);
    EXPECT_TRUE(lock->MouseLocked);
}

TEST_F(PlayerAircraft, KillsByThePlayerScoreAndBeingShotDownEndsTheGame) {
    GameObject& wingman = make("Wingman");
    auto enemy = [this](const char* name) -> GameObject& {
        GameObject& e = make(name);
        // A kill is credited to the owner named in the damage package. Ten hit points against 20
        // damage make each hit fatal, so the owner is what differs between the three.
        e.AddComponent<game::EnemyDead>();
        e.AddComponent<game::DamageManager>().HP = 10;
        return e;
    };
    GameObject& first = enemy("First");
    GameObject& second = enemy("Second");
    GameObject& third = enemy("Third");
    step();
    game::Hits::ApplyDamage(first, {20, engine::Ref<GameObject>(aircraft)});
    game::Hits::ApplyDamage(second, {20, engine::Ref<GameObject>(&wingman)});
    game::Hits::ApplyDamage(third, {20, engine::Ref<GameObject>(aircraft)});
    step();
    EXPECT_EQ(score->Score, 2) << "only the player's kills count";
    EXPECT_EQ(score->Killed, 2);

    // The wingman deals the blow, so the end of the game does not depend on who shot the player
    // down.
    game::Hits::ApplyDamage(*aircraft, {150, engine::Ref<GameObject>(&wingman)});
    step();
    EXPECT_EQ(hud->Mode, GameUI::kGameOver);
    // The mode has changed, but the title and buttons are drawn in this next pass.
    step();
    EXPECT_TRUE(drawn("Game Over"));
    EXPECT_TRUE(drawn("Restart"));
    EXPECT_TRUE(drawn("Main menu"));
    EXPECT_FALSE(lock->MouseLocked);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

}  // namespace
