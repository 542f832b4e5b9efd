#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/forms/ShootScript.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using game::LevelSelectionManager;
using game::ShootScript;

// A yaw of 90 degrees turns forward from +z to +x and right from +x to -z. Offsets that were not
// rotated by the heading would therefore land in visibly different places.
const Quaternion kEast = Quaternion::Euler(0, 90, 0);

// Counts its frames, so a test can see that the game goes on after a handler stopped.
class FrameCounter : public engine::Behaviour {
  public:
    int frames = 0;
    void Update() override { ++frames; }
};

// The level's form switching set built in code: the robot showing in robot form, facing east, with
// every camera, control, button, stand-in and enemy pair the controller swaps.
class FormsScene : public testing_support::GameTest {
  protected:
    // Builds the set without stepping, so the controller's start has not run when a test body
    // begins. A test can still change the level, flags, preferences or references, and the first
    // step() then picks them up.
    FormsScene() {
        LevelSelectionManager::levelnumber = 4;
        build();
    }

    // A fresh engine, launch-time flags and the set built again, for a case of a table.
    void restart() {
        // The order matters: the old engine goes while its globals are still in place, and the
        // level is written after the reset so that the reset cannot undo it. Every pointer or
        // reference a test took before this call is dead afterwards; build() renews s, robot and
        // map.
        engine_.reset();
        testing_support::ResetGameGlobals();
        engine_ = testing_support::startEngine();
        LevelSelectionManager::levelnumber = 4;
        build();
    }

    GameObject& object(const std::string& name, bool active = true, engine::Transform* parent = nullptr) {
        GameObject& g = make(name, parent);
        g.SetActive(active);
        return g;
    }
    GameObject& standIn(const std::string& name) {
        GameObject& g = object(name, false);
        g.AddComponent<engine::Animator>().SetEnabled(false);
        return g;
    }
    // Turned off so that the play record holds only what the controller starts, not sounds the
    // objects would make on waking.
    engine::AudioSource& source(GameObject& g) {
        auto& s = g.AddComponent<engine::AudioSource>();
        s.playOnAwake = false;
        return s;
    }

    void build() {
        s = &object("Forms").AddComponent<ShootScript>();
        robot = &object("Robot");
        robot->transform().SetPositionAndRotation({10, 0, 5}, kEast);
        s->Transformer = robot;
        s->Airjet = &object("Jet", false);
        // Two cars, chosen by the SelectedPlayer preference as an index: 0 and 1 are valid, and 2
        // is already one past the list.
        s->Cars = {&object("Car0", false), &object("Car1", false)};
        s->TransformerCamera = &object("RobotCamera");
        s->CarCamera = &object("CarCamera", false);
        s->JetCamera = &object("JetCamera", false);
        s->transformanimationrobot = &standIn("ToCar");
        s->transformanimationrobot1 = &standIn("CarToRobot");
        s->transformanimationrobotJet = &object("ToJet", false);
        s->transformanimationrobotJet1 = &object("JetToRobot", false);
        s->CartoTransformerButton = &object("CarToRobotButton", false);
        s->TransformertoCarButton = &object("RobotToCarButton");
        s->JettoTransformerButton = &object("JetToRobotButton", false);
        s->TransformertoJetButton = &object("RobotToJetButton");
        s->Pausebtn = &object("Pause");
        s->Pausebtn1 = &object("VehiclePause", false);
        GameObject& fade = object("Fade");
        // The transform sound comes from the fade image's own source, so counting plays of this
        // clip counts the changes that made a sound.
        source(fade).clip = transformClip.get();
        fade.AddComponent<engine::Animator>();
        s->FadeImage = fade;
        s->carpowerbar = &object("PowerBar", false);
        GameObject& hud = object("HUD");
        // Three children, because the car form hides the one at index 2 while the HUD itself stays
        // on; the jet form hides the HUD as a whole.
        for (int i = 0; i < 3; ++i) object("HudPart" + std::to_string(i), true, &hud.transform());
        s->PlayerHUD = hud;
        GameObject& robotControls = object("RobotControls");
        // The two sets of controls are switched in different ways: the robot's by enabling or
        // disabling this canvas, the car's by its sorting order, which is 2 in the car and 0 back
        // in the robot form. Neither object is deactivated, so their active state tells nothing.
        robotControls.AddComponent<engine::Canvas>();
        s->CharacterControls = robotControls;
        GameObject& carControls = object("CarControls");
        carControls.AddComponent<engine::Canvas>();
        s->CarControls = carControls;
        s->jetControls = &object("JetControls", false);
        s->flycontroll = &object("FlyControls", false);
        s->CarsJoystick = {&object("CarJoystick")};
        s->waterjoystick = &object("WaterJoystick", false);
        s->waterjoystick1 = &object("WaterFlyJoystick", false);
        s->waterparticle = &object("WaterSpray", false);
        s->waterrobotparticles = &object("RobotWater", false);
        // The two lists are paired by index: foot enemy i is replaced by vehicle i. The feet stand
        // at x -20 and -40, while the vehicles are left at the origin, so a vehicle that was not
        // moved to its partner's place is noticed.
        for (int i = 0; i < 2; ++i) {
            GameObject& foot = object("Foot" + std::to_string(i));
            foot.transform().SetPosition({-20.0f * (i + 1), 0, 40});
            s->EnemiesInScene.emplace_back(foot);
            s->EnemiesCars.emplace_back(&object("EnemyCar" + std::to_string(i), false));
        }
        map = &object("Map").AddComponent<engine::Minimap>();
        s->targetis = map;
        s->Objectiveimages = &object("Level1Hint");
        s->Objectiveeimgs = &object("Level2JetHint");
        s->objectimage = &object("Level2CarHint");
        s->objectimage1 = &object("Level2RobotHint");
        GameObject* fireButtons[] = {&object("Fire0"), &object("Fire1"), &object("Fire2")};
        // Each button has a source of its own, so a test can tell which of the three sounded
        // although all play the same clip.
        for (GameObject* b : fireButtons) source(*b);
        s->ShootButton = fireButtons[0];
        s->ShootButton1 = fireButtons[1];
        s->ShootButton2 = fireButtons[2];
        s->HitClip = hitClip.get();
    }

    // The selected robot's car, by default the first.
    GameObject& car(int index = 0) { return *s->Cars[index]; }
    // As a button calls it: through the engine, which reports a handler that stops.
    void press(const char* method) { ASSERT_TRUE(s->CallMethod(method)); }

    // Joins the raised flags in a fixed order, robot, car, jet, and cuts the trailing space: robot
    // and jet raised give "robot jet". With no flag raised the answer is "none", which is the
    // normal state on the way into a vehicle.
    std::string flags() const {
        std::string out;
        if (ShootScript::isrobo) out += "robot ";
        if (ShootScript::iscaractive) out += "car ";
        if (ShootScript::isJetactive) out += "jet ";
        return out.empty() ? "none" : out.substr(0, out.size() - 1);
    }
    // Counts since the engine started or the record was last cleared, so within a test the numbers
    // grow from one change to the next.
    int plays(const std::string& clip) {
        const auto& played = engine().system<engine::AudioSystem>().played();
        return static_cast<int>(std::count_if(
            played.begin(), played.end(), [&](const engine::AudioPlayRecord& r) { return r.clip == clip; }));
    }
    // Looks at the object's own switch and not at its parents. The reference must be set, as it is
    // followed without a check.
    static bool shown(const Ref<GameObject>& g) { return g->activeSelf(); }
    static bool shown(const GameObject& g) { return g.activeSelf(); }
    bool fade() const { return s->FadeImage->GetComponent<engine::Animator>()->GetBool("Fade"); }
    bool robotControlsOn() const { return s->CharacterControls->GetComponent<engine::Canvas>()->enabled(); }
    int carControlsOrder() const { return s->CarControls->GetComponent<engine::Canvas>()->sortingOrder; }
    bool hudPartShown() const { return s->PlayerHUD->transform().GetChild(2)->gameObject().activeSelf(); }
    bool mapFollows(const GameObject& g) const { return map->target.get() == &g.transform(); }

    // The four transform buttons as shown: car-to-robot, robot-to-car, jet-to-robot, robot-to-jet.
    std::vector<bool> buttons() const {
        return {s->CartoTransformerButton->activeSelf(), s->TransformertoCarButton->activeSelf(),
                s->JettoTransformerButton->activeSelf(), s->TransformertoJetButton->activeSelf()};
    }

    // Clips outlive the engine whose sources point at them.
    std::unique_ptr<engine::AudioClip> transformClip = std::make_unique<engine::AudioClip>("Transform");
    std::unique_ptr<engine::AudioClip> hitClip = std::make_unique<engine::AudioClip>("Hit");
    // Plain pointers into the current engine's scene, not owned here. They are stale between the
    // reset in restart() and the build() that ends it. Both clips are initialised before the
    // constructor body runs, so build() finds them ready.
    ShootScript* s = nullptr;
    GameObject* robot = nullptr;
    engine::Minimap* map = nullptr;
};

void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Measures the angle between the full rotations, so a body with the right heading but a tilt of
// more than one degree fails too.
void expectFacing(const GameObject& g, Quaternion expected) {
    EXPECT_LT(Quaternion::Angle(g.transform().rotation(), expected), 1.0f) << g.name;
}

TEST_F(FormsScene, StartPutsTheSelectedRobotsCarInPlayBehindTheRobotForm) {
    engine::PlayerPrefs::SetInt(game::PrefKeys::SelectedPlayer, 1);
    // All three flags are set to the opposite of what the robot form needs, so the result below
    // shows that the controller's start writes each of them.
    ShootScript::isrobo = false;
    ShootScript::iscaractive = true;
    ShootScript::isJetactive = true;
    step();
    EXPECT_EQ(flags(), "robot");
    EXPECT_TRUE(mapFollows(*robot));
    press("TransformerToCar");
    // The change into a car is due 2.3 seconds after the press; 2.32 adds one frame of 0.02 so
    // that the completion has certainly run.
    runFor(2.32);
    EXPECT_TRUE(shown(car(1)));
    EXPECT_FALSE(shown(car(0)));
    EXPECT_TRUE(mapFollows(car(1)));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(FormsScene, TheFlagsThroughEachChangeAndItsCompletion) {
    step();
    press("TransformerToCar");
    EXPECT_EQ(flags(), "none");
    // The pair of waits brackets the due time: 2.28 is one frame before 2.3 and the next 0.04 ends
    // one frame after it. The three later changes are bracketed alike, at 4.5 seconds back from
    // the car and 2.0 seconds each way for the jet.
    runFor(2.28);
    EXPECT_EQ(flags(), "none");
    runFor(0.04);
    EXPECT_EQ(flags(), "car");
    EXPECT_TRUE(ShootScript::engineon1122);

    press("CarToTransfromer");
    // On the way back the robot flag goes up at the press, but the vehicle flag stays until the
    // completion. Code that reads the flags must expect two of them raised during this time, and
    // none on the way in.
    EXPECT_EQ(flags(), "robot car");
    runFor(4.48);
    EXPECT_EQ(flags(), "robot car");
    runFor(0.04);
    EXPECT_EQ(flags(), "robot");
    EXPECT_FALSE(ShootScript::engineon1122);

    press("TransformerToJet");
    EXPECT_EQ(flags(), "none");
    runFor(1.98);
    EXPECT_EQ(flags(), "none");
    runFor(0.04);
    EXPECT_EQ(flags(), "jet");

    press("JetToTransfromer");
    EXPECT_EQ(flags(), "robot jet");
    runFor(1.98);
    EXPECT_EQ(flags(), "robot jet");
    runFor(0.04);
    EXPECT_EQ(flags(), "robot");
    EXPECT_FALSE(fade());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(FormsScene, TheCarRoundTripSwapsBodyCamerasControlsHudAndMap) {
    step();
    press("TransformerToCar");
    EXPECT_FALSE(shown(*robot));
    EXPECT_TRUE(shown(s->transformanimationrobot));
    EXPECT_TRUE(s->transformanimationrobot->GetComponent<engine::Animator>()->enabled());
    // The pause buttons change places at the press, not at the completion, in both directions.
    EXPECT_FALSE(shown(s->Pausebtn));
    EXPECT_TRUE(shown(s->Pausebtn1));
    EXPECT_EQ(plays("Transform"), 1);
    runFor(2.32);
    EXPECT_TRUE(shown(car()));
    EXPECT_FALSE(shown(*robot));
    EXPECT_FALSE(shown(s->transformanimationrobot));
    EXPECT_TRUE(shown(s->CarCamera));
    EXPECT_FALSE(shown(s->TransformerCamera));
    EXPECT_TRUE(shown(s->carpowerbar));
    EXPECT_TRUE(shown(s->flycontroll));
    EXPECT_FALSE(robotControlsOn());
    EXPECT_EQ(carControlsOrder(), 2);
    // Only this part of the HUD is hidden in the car; the HUD object stays active, as the next
    // line checks.
    EXPECT_FALSE(hudPartShown());
    EXPECT_TRUE(shown(s->PlayerHUD));
    EXPECT_TRUE(mapFollows(car()));
    EXPECT_FALSE(fade());

    press("CarToTransfromer");
    EXPECT_FALSE(shown(car()));
    EXPECT_TRUE(shown(s->TransformerCamera));
    EXPECT_FALSE(shown(s->CarCamera));
    EXPECT_TRUE(shown(s->transformanimationrobot1));
    EXPECT_TRUE(shown(s->Pausebtn));
    EXPECT_FALSE(shown(s->Pausebtn1));
    EXPECT_FALSE(shown(*robot));  // the stand-in plays until the completion
    runFor(4.52);
    EXPECT_TRUE(shown(*robot));
    EXPECT_FALSE(shown(s->transformanimationrobot1));
    EXPECT_FALSE(shown(s->carpowerbar));
    EXPECT_FALSE(shown(s->flycontroll));
    EXPECT_TRUE(robotControlsOn());
    EXPECT_EQ(carControlsOrder(), 0);
    EXPECT_TRUE(hudPartShown());
    EXPECT_TRUE(mapFollows(*robot));
    EXPECT_EQ(plays("Transform"), 2);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(FormsScene, TheJetRoundTripSwapsBodyCamerasControlsHudAndMap) {
    step();
    press("TransformerToJet");
    EXPECT_FALSE(shown(*robot));
    EXPECT_TRUE(shown(s->transformanimationrobotJet));
    EXPECT_TRUE(shown(s->Pausebtn1));
    runFor(2.02);
    EXPECT_TRUE(shown(s->Airjet));
    EXPECT_TRUE(shown(s->JetCamera));
    EXPECT_FALSE(shown(s->TransformerCamera));
    // Unlike in the car, the whole HUD object goes off, so the way back must turn on the object
    // itself.
    EXPECT_FALSE(shown(s->PlayerHUD));
    EXPECT_FALSE(shown(s->transformanimationrobotJet));
    EXPECT_TRUE(shown(s->jetControls));
    EXPECT_TRUE(shown(s->carpowerbar));
    EXPECT_FALSE(robotControlsOn());
    EXPECT_TRUE(mapFollows(*s->Airjet));

    press("JetToTransfromer");
    EXPECT_FALSE(shown(s->Airjet));
    EXPECT_TRUE(shown(s->TransformerCamera));
    EXPECT_TRUE(shown(s->transformanimationrobotJet1));
    runFor(2.02);
    EXPECT_TRUE(shown(*robot));
    EXPECT_TRUE(shown(s->PlayerHUD));
    EXPECT_FALSE(shown(s->JetCamera));
    EXPECT_FALSE(shown(s->jetControls));
    EXPECT_FALSE(shown(s->transformanimationrobotJet1));
    EXPECT_FALSE(shown(s->carpowerbar));
    EXPECT_TRUE(robotControlsOn());
    EXPECT_TRUE(mapFollows(*robot));
    EXPECT_TRUE(errorLines().empty());
}

// The way back pressed before the way in completed: the first completion goes into the vehicle and
// out again, and leaves the robot form whole; the second has nothing left to do.
TEST_F(FormsScene, ACompletionWithBothDirectionsPendingEntersThenLeaves) {
    // Both due times are measured from the first press. The way back is pressed at 1.0, so its
    // completion falls at 1.0 + 4.5 = 5.5 for the car and 1.0 + 2.0 = 3.0 for the jet.
    struct Case {
        const char* in;
        const char* out;
        double firstDue, secondDue;
        const char* vehicleFlag;
    };
    for (Case c : {Case{"TransformerToCar", "CarToTransfromer", 2.3, 5.5, "car"},
                   Case{"TransformerToJet", "JetToTransfromer", 2.0, 3.0, "jet"}}) {
        SCOPED_TRACE(c.in);
        restart();
        step();
        press(c.in);
        runFor(1.0);
        press(c.out);
        // Only the robot flag is up: the vehicle's own flag would have come with a completion that
        // has not happened yet.
        EXPECT_EQ(flags(), std::string("robot"));
        // For the car this waits 1.28 seconds, to 2.28 on the clock started by the first press,
        // and the next 0.04 crosses 2.3. For the jet it waits 0.98, to 1.98, and crosses 2.0.
        runFor(c.firstDue - 1.0 - 0.02);
        EXPECT_EQ(flags(), std::string("robot"));
        runFor(0.04);
        EXPECT_EQ(flags(), "robot");
        // The enemy vehicles begin hidden and are shown on entering a vehicle form. Two shown is
        // therefore the trace that the entry ran, although every other check finds the robot form.
        const int enemyCarsShown = shown(s->EnemiesCars[0]) + shown(s->EnemiesCars[1]);
        EXPECT_EQ(enemyCarsShown, 2);  // the vehicle form was entered on the way
        EXPECT_TRUE(shown(*robot));
        EXPECT_TRUE(shown(s->TransformerCamera));
        EXPECT_FALSE(shown(car()));
        EXPECT_FALSE(shown(s->CarCamera));
        EXPECT_FALSE(shown(s->Airjet));
        EXPECT_FALSE(shown(s->JetCamera));
        EXPECT_FALSE(shown(s->flycontroll));
        EXPECT_FALSE(shown(s->jetControls));
        EXPECT_TRUE(robotControlsOn());
        EXPECT_TRUE(mapFollows(*robot));
        EXPECT_FALSE(ShootScript::engineon1122);
        EXPECT_FALSE(fade());
        EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false, true}));
        // Runs from just after the first due time to just after the second: for the car from 2.32
        // to 5.52. The leftover completion must not disturb the robot form.
        runFor(c.secondDue - c.firstDue);
        EXPECT_EQ(flags(), "robot");
        EXPECT_TRUE(shown(*robot));
        EXPECT_FALSE(fade());
        EXPECT_TRUE(errorLines().empty());
    }
}

// From level 4 all four buttons show at once; a button for a change that does not start from the
// current form does nothing, so two changes never overlap into two bodies.
TEST_F(FormsScene, AChangeStartsOnlyFromTheFormItLeaves) {
    struct Case {
        const char* what;
        std::vector<const char*> before;  // each followed by its completion time
        const char* ignored;
        const char* settled;  // the flags once everything completed
    };
    for (const Case& c :
         {Case{"robot: leave the car", {}, "CarToTransfromer", "robot"},
          Case{"robot: leave the jet", {}, "JetToTransfromer", "robot"},
          Case{"on the way into the car: into the jet", {"TransformerToCar"}, "TransformerToJet", "car"},
          Case{"on the way into the jet: into the car", {"TransformerToJet"}, "TransformerToCar", "jet"},
          Case{"on the way into the car: leave the jet", {"TransformerToCar"}, "JetToTransfromer", "car"},
          Case{"car: into the jet", {"TransformerToCar", ""}, "TransformerToJet", "car"},
          Case{"car: leave the jet", {"TransformerToCar", ""}, "JetToTransfromer", "car"},
          Case{"jet: into the car", {"TransformerToJet", ""}, "TransformerToCar", "jet"},
          Case{"on the way back from the car: into the jet",
               {"TransformerToCar", "", "CarToTransfromer"},
               "TransformerToJet",
               "robot"}}) {
        SCOPED_TRACE(c.what);
        restart();
        step();
        for (const char* change : c.before) {
            // An empty name stands for waiting. 2.32 seconds is enough for a change into either
            // vehicle, as the car is due at 2.3 and the jet at 2.0.
            if (*change)
                press(change);
            else
                runFor(2.32);  // the change before completes
        }
        // Recorded right before the ignored press, because several rows press in the middle of a
        // change, when the flags are not those of a settled form.
        const std::string flagsBefore = flags();
        const int soundsBefore = plays("Transform");
        press(c.ignored);
        EXPECT_EQ(flags(), flagsBefore);
        EXPECT_EQ(plays("Transform"), soundsBefore);
        // Longer than the slowest change, the 4.5 seconds back from the car, so whatever was
        // pending has finished, including a change the ignored press might wrongly have begun.
        runFor(4.52);
        EXPECT_EQ(flags(), c.settled);
        const int bodies = shown(*robot) + shown(car()) + shown(s->Airjet);
        // Each shown body adds 1, so 0 would mean that the player vanished and 2 that two changes
        // overlapped.
        EXPECT_EQ(bodies, 1);
        EXPECT_TRUE(errorLines().empty());
    }
}

TEST_F(FormsScene, FromLevelFourTheCompletionsShowTheButtonsOfTheNewForm) {
    for (int level : {4, 7, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        restart();
        // restart() has just set level 4; the row's own level replaces it before the first step,
        // so the controller's start already sees it.
        LevelSelectionManager::levelnumber = level;
        step();
        press("TransformerToCar");
        runFor(2.32);
        // A vehicle form offers only its own way back, while the robot form offers both ways out:
        // positions 1 and 3, robot to car and robot to jet.
        EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false, false}));
        press("CarToTransfromer");
        runFor(4.52);
        EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false, true}));
        press("TransformerToJet");
        runFor(2.02);
        EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true, false}));
        press("JetToTransfromer");
        runFor(2.02);
        EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false, true}));
    }
}

// Below level 4 the missions own the buttons; levels 1 and 2 only hide their hints on the way.
TEST_F(FormsScene, BelowLevelFourTheButtonsAreLeftToTheMissions) {
    struct Case {
        int level;
        std::vector<bool> buttonsAfter;
        std::vector<bool> hintsAfter;  // level 1 hint, level 2 jet, car and robot hints
    };
    // In the order of buttons(), level 1 ends with only the jet-to-robot button hidden and level 2
    // with only the robot-to-car button hidden. Level 1 also loses its one hint and level 2 its
    // three. Level 3 ends with everything as it began.
    for (const Case& c : {Case{1, {true, true, false, true}, {false, true, true, true}},
                          Case{2, {true, false, true, true}, {true, false, false, false}},
                          Case{3, {true, true, true, true}, {true, true, true, true}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        restart();
        LevelSelectionManager::levelnumber = c.level;
        // All four are shown by hand first, so any button the controller hides along the way
        // stands out in the final list.
        for (const auto& b : {s->CartoTransformerButton, s->TransformertoCarButton, s->JettoTransformerButton,
                              s->TransformertoJetButton})
            b->SetActive(true);
        step();
        for (const char* change :
             {"TransformerToCar", "CarToTransfromer", "TransformerToJet", "JetToTransfromer"}) {
            press(change);
            // One wait serves all four changes, since it outlasts the slowest of them.
            runFor(4.52);
        }
        EXPECT_EQ(flags(), "robot");
        EXPECT_EQ(buttons(), c.buttonsAfter);
        EXPECT_EQ((std::vector<bool>{shown(s->Objectiveimages), shown(s->Objectiveeimgs),
                                     shown(s->objectimage), shown(s->objectimage1)}),
                  c.hintsAfter);
    }
}

TEST_F(FormsScene, ARobotToJetChangeSoundsOnlyInLevelTwo) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        restart();
        LevelSelectionManager::levelnumber = level;
        step();
        press("TransformerToJet");
        // In level 2 the press into the jet adds the first play and the way back the second. In
        // the other levels the press is silent, so the way back is the first.
        EXPECT_EQ(plays("Transform"), level == 2 ? 1 : 0);
        runFor(2.02);
        press("JetToTransfromer");  // the way back always sounds
        EXPECT_EQ(plays("Transform"), level == 2 ? 2 : 1);
    }
}

// Vehicles take the place of the foot enemies; a second entry puts them back where those were hidden.
TEST_F(FormsScene, EnteringAVehicleSwapsEachFootEnemyForItsVehicle) {
    step();
    press("TransformerToCar");
    runFor(2.32);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(shown(s->EnemiesInScene[i]));
        EXPECT_TRUE(shown(s->EnemiesCars[i]));
        // The vehicles were built at the origin, so these positions, -20 and -40 on x, must have
        // been taken from the foot enemies they replace.
        expectNear(s->EnemiesCars[i]->transform().position(), {-20.0f * (i + 1), 0, 40});
    }
    s->EnemiesCars[0]->transform().SetPosition({100, 0, 100});  // it chased the player
    press("CarToTransfromer");
    runFor(4.52);
    EXPECT_TRUE(shown(s->EnemiesCars[0]));  // going back to the robot swaps nothing back
    expectNear(s->EnemiesCars[0]->transform().position(), {100, 0, 100});
    press("TransformerToJet");
    runFor(2.02);
    // The vehicle had moved to x 100. Entering again puts it back at -20, where its hidden foot
    // enemy still stands, so a chase does not carry over from one vehicle form to the next.
    expectNear(s->EnemiesCars[0]->transform().position(), {-20, 0, 40});
    EXPECT_TRUE(errorLines().empty());
}

// A killed foot enemy has nothing to swap: its vehicle stays away and the change still completes.
TEST_F(FormsScene, AKilledFootEnemyIsLeftOutOfTheSwap) {
    step();
    engine::Object::Destroy(s->EnemiesInScene[0].get());
    // One frame lets the destruction finish before the swap walks the two lists, leaving an entry
    // whose object is gone.
    step();
    press("TransformerToCar");
    runFor(2.32);
    EXPECT_FALSE(shown(s->EnemiesCars[0]));
    // The second pair is still swapped, so a dead entry is skipped and does not end the walk. The
    // controls checked next show that the rest of the completion ran too.
    EXPECT_TRUE(shown(s->EnemiesCars[1]));
    EXPECT_FALSE(robotControlsOn());
    EXPECT_TRUE(shown(s->flycontroll));
    EXPECT_TRUE(errorLines().empty());
}

// Each form takes the heading of the one it comes from, and each stand-in stands at its offset turned
// by that heading, so it lines up with the form it replaces.
TEST_F(FormsScene, HeadingsCarryThroughEveryChangeAndTheStandInsLineUp) {
    step();
    press("TransformerToCar");
    // (2.1, 0.2, -2.5) in a frame facing east: 2.1 to the south, 2.5 to the west.
    expectNear(s->transformanimationrobot->transform().position(), {7.5f, 0.2f, 2.9f});
    expectFacing(*s->transformanimationrobot, kEast);
    runFor(2.32);
    expectNear(car().transform().position(), {10, 0, 5});
    expectFacing(car(), kEast);

    car().transform().SetPosition({30, 0, -4});
    press("CarToTransfromer");
    expectNear(s->transformanimationrobot1->transform().position(), {27.9f, 0.2f, -5.5f});
    expectFacing(*s->transformanimationrobot1, kEast);
    // The robot is moved to the car's place at the press, while it is still hidden, and not at the
    // completion.
    expectNear(robot->transform().position(), {30, 0, -4});
    runFor(4.52);
    expectFacing(*robot, kEast);
    expectFacing(*s->TransformerCamera, kEast);

    press("TransformerToJet");
    expectNear(s->transformanimationrobotJet->transform().position(), {30, 0.2f, -4});
    expectFacing(*s->transformanimationrobotJet, kEast);
    runFor(2.02);
    expectNear(s->Airjet->transform().position(), {30, 0.2f, -4});
    expectFacing(*s->Airjet, kEast);

    // High up and facing west, so the way back is tested with a heading and a height that no
    // earlier step has used.
    s->Airjet->transform().SetPositionAndRotation({0, 50, 0}, Quaternion::Euler(0, -90, 0));
    press("JetToTransfromer");
    expectNear(s->transformanimationrobotJet1->transform().position(), {0, 50.2f, 0});
    expectFacing(*s->transformanimationrobotJet1, Quaternion::Euler(0, -90, 0));
    expectNear(s->TransformerCamera->transform().position(), {0, 50, 0});
    runFor(2.02);
    expectNear(robot->transform().position(), {0, 50, 0});
    expectFacing(*robot, Quaternion::Euler(0, -90, 0));
    EXPECT_TRUE(errorLines().empty());
}

// A car on a slope or a diving, banking jet hands on its heading only: the robot stands upright.
TEST_F(FormsScene, ATiltedVehicleGivesTheRobotItsHeadingOnly) {
    for (const char* out : {"CarToTransfromer", "JetToTransfromer"}) {
        SCOPED_TRACE(out);
        restart();
        step();
        const bool byCar = std::string(out) == "CarToTransfromer";
        press(byCar ? "TransformerToCar" : "TransformerToJet");
        runFor(2.32);
        GameObject& vehicle = byCar ? car() : *s->Airjet;
        // Pitched by 15 degrees and rolled by 20 around the same eastward heading of 90, so the
        // heading is the only part that may reach the robot.
        vehicle.transform().SetRotation(Quaternion::Euler(-15, 90, 20));
        press(out);
        runFor(4.52);
        expectFacing(*robot, kEast);
        // The height of the up vector is the cosine of the tilt, so 0.9999 allows about 0.8 of a
        // degree.
        EXPECT_GT(robot->transform().up().y, 0.9999f);
    }
}

TEST_F(FormsScene, EachFireButtonLaunchesItsTemplateAtEachOfItsSpawnsInOrder) {
    std::string error;
    auto& assets = engine().system<engine::SceneManager>().assets();
    ASSERT_TRUE(assets.addTemplate("Torpedo", R"({"name": "Torpedo"})", error)) << error;
    engine::Template* torpedo = assets.findTemplate("Torpedo", error);
    ASSERT_NE(torpedo, nullptr) << error;
    // The pointers to members name the spawn list and template field that each method reads, so
    // one loop body can fill and test three separate sets of fields.
    struct Case {
        const char* method;
        std::vector<Ref<engine::Transform>> ShootScript::*spawns;
        Ref<engine::Template> ShootScript::*prefab;
        GameObject* button;
    };
    step();
    // Torpedoes of earlier rows stay in the scene. This counts them, so each row expects 2 more,
    // for totals of 2, 4 and 6, and starts looking at index 0, 2 and 4.
    int launched = 0;
    for (const Case& c :
         {Case{"Shoot", &ShootScript::torpedoSpawns, &ShootScript::torpedoPrefab, s->ShootButton.get()},
          Case{"Shoot1", &ShootScript::torpedoSpawns1, &ShootScript::torpedoPrefab1, s->ShootButton1.get()},
          Case{"Shoot2", &ShootScript::torpedoSpawns2, &ShootScript::torpedoPrefab2,
               s->ShootButton2.get()}}) {
        SCOPED_TRACE(c.method);
        GameObject& left = object(std::string(c.method) + "Left");
        left.transform().SetPositionAndRotation({-1, 2, 3}, kEast);
        GameObject& right = object(std::string(c.method) + "Right");
        // The two points differ in position and in rotation, so copies launched in the wrong
        // order, or both from one point, are noticed.
        right.transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(10, 0, 0));
        s->*c.spawns = {&left.transform(), &right.transform()};
        s->*c.prefab = torpedo;
        // Cleared for every row so that the size checked below belongs to this press alone.
        engine().system<engine::AudioSystem>().clearPlayed();
        press(c.method);
        const auto& played = engine().system<engine::AudioSystem>().played();
        // One sound for the press, although two torpedoes leave.
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].clip, "Hit");
        EXPECT_EQ(played[0].source.get(), c.button);
        EXPECT_EQ(played[0].kind, engine::AudioPlayKind::OneShot);
        std::vector<GameObject*> copies;
        // Finds the copies by name. The index arithmetic below relies on the engine listing
        // objects in the order they were made.
        for (const auto& g : engine().objects())
            if (g->name == "Torpedo") copies.push_back(g.get());
        ASSERT_EQ(copies.size(), static_cast<size_t>(launched + 2));
        GameObject& first = *copies[launched];
        GameObject& second = *copies[launched + 1];
        expectNear(first.transform().position(), {-1, 2, 3});
        expectFacing(first, kEast);
        expectNear(second.transform().position(), {1, 2, 3});
        expectFacing(second, Quaternion::Euler(10, 0, 0));
        launched += 2;
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(FormsScene, ALaunchPointOnABodyOutOfPlayLaunchesNothing) {
    std::string error;
    auto& assets = engine().system<engine::SceneManager>().assets();
    ASSERT_TRUE(assets.addTemplate("Torpedo", R"({"name": "Torpedo"})", error)) << error;
    step();
    GameObject& parked = object("ParkedCar");
    GameObject& parkedPoint = object("ParkedPoint");
    parkedPoint.transform().SetParent(&parked.transform());
    // The launch point itself stays switched on and only its parent goes off, so the controller
    // must look at the state through the hierarchy and not at the point's own switch.
    parked.SetActive(false);
    GameObject& drivenPoint = object("DrivenPoint");
    drivenPoint.transform().SetPosition({4, 1, 0});
    s->torpedoSpawns = {&parkedPoint.transform(), &drivenPoint.transform()};
    s->torpedoPrefab = assets.findTemplate("Torpedo", error);
    press("Shoot");
    std::vector<GameObject*> copies;
    for (const auto& g : engine().objects())
        if (g->name == "Torpedo") copies.push_back(g.get());
    // Exactly one copy, at the second point: the parked point is skipped without ending the launch
    // for the points after it.
    ASSERT_EQ(copies.size(), 1u);
    expectNear(copies[0]->transform().position(), {4, 1, 0});
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(FormsScene, AFireButtonWithoutSpawnsOnlyPlaysItsSound) {
    step();
    // build() sets neither launch points nor a template, so an unchanged object count shows that
    // nothing was made, and the empty error list that the missing template was not touched.
    const size_t objectsBefore = engine().objects().size();
    press("Shoot");  // no template either: it is never needed
    EXPECT_EQ(plays("Hit"), 1);
    step();
    EXPECT_EQ(engine().objects().size(), objectsBefore);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(FormsScene, WaterAndFlyModesToggleTheirControlsAndTheCarsWeight) {
    // Gives the first car a body whose mass the fly modes can change; the other tests do without
    // one. It is added before the first step, so the controller's start already finds it.
    car().AddComponent<engine::Rigidbody>().SetUseGravity(false);
    step();
    press("waterparticlesstart");
    EXPECT_FALSE(shown(s->CartoTransformerButton));
    EXPECT_FALSE(shown(s->CarsJoystick[0]));
    EXPECT_TRUE(shown(s->waterjoystick));
    EXPECT_TRUE(shown(s->waterparticle));
    // The same method switches both ways: a second call restores the four objects that the first
    // one changed.
    press("waterparticlesstart");
    EXPECT_TRUE(shown(s->CartoTransformerButton));
    EXPECT_TRUE(shown(s->CarsJoystick[0]));
    EXPECT_FALSE(shown(s->waterjoystick));
    EXPECT_FALSE(shown(s->waterparticle));

    press("togoflybtnclick");
    EXPECT_FALSE(shown(s->CartoTransformerButton));
    EXPECT_TRUE(shown(s->flycontroll));
    EXPECT_FALSE(shown(s->CarsJoystick[0]));
    // Flying makes the car light, at a mass of 1100, and gotonotfly below sets 8000. The weight is
    // written outright, not restored from the value it had before.
    EXPECT_FLOAT_EQ(car().GetComponent<engine::Rigidbody>()->mass(), 1100.0f);
    press("waterparticleflymode");
    EXPECT_FALSE(shown(s->flycontroll));
    EXPECT_TRUE(shown(s->waterjoystick1));
    EXPECT_TRUE(shown(s->waterparticle));
    press("waterparticleflymode");
    // Leaving the water in fly mode returns to the fly controls and not to the car joystick, which
    // stays hidden until flying ends.
    EXPECT_TRUE(shown(s->flycontroll));
    EXPECT_FALSE(shown(s->waterjoystick1));
    EXPECT_FALSE(shown(s->waterparticle));

    // The engine flag and the spray are switched on by hand, so the checks after gotonotfly show
    // that it turns both off and not merely that they were off already.
    ShootScript::engineon1122 = true;
    s->waterparticle->SetActive(true);
    press("gotonotfly");
    EXPECT_TRUE(shown(s->CartoTransformerButton));
    EXPECT_FALSE(shown(s->waterparticle));
    EXPECT_FALSE(ShootScript::engineon1122);
    EXPECT_TRUE(shown(s->CarsJoystick[0]));
    EXPECT_FALSE(shown(s->flycontroll));
    EXPECT_FLOAT_EQ(car().GetComponent<engine::Rigidbody>()->mass(), 8000.0f);

    press("waterparticlerobotmode");
    EXPECT_TRUE(shown(s->waterrobotparticles));
    press("waterparticlerobotmode");
    EXPECT_FALSE(shown(s->waterrobotparticles));
    EXPECT_TRUE(errorLines().empty());
}

// Bad content stops the handler that meets it with one error line; what it did before stays done
// and the next frame runs.
TEST_F(FormsScene, AMissingCarOrCameraStopsOneHandlerWithOneErrorLine) {
    // The wait is the time until the missing reference is needed: the car camera is first used
    // when the change completes, after 2.3 seconds, and the robot camera already at the press into
    // the jet.
    struct Case {
        const char* what;
        void (*spoil)(ShootScript&);
        const char* press;  // none: Start meets it
        double wait;
    };
    for (const Case& c :
         {Case{"no cars", [](ShootScript& s) { s.Cars.clear(); }, nullptr, 0},
          Case{"selected robot past the list",
               [](ShootScript&) { engine::PlayerPrefs::SetInt(game::PrefKeys::SelectedPlayer, 2); }, nullptr,
               0},
          Case{"no car camera", [](ShootScript& s) { s.CarCamera = nullptr; }, "TransformerToCar", 2.32},
          Case{"no robot camera", [](ShootScript& s) { s.TransformerCamera = nullptr; }, "TransformerToJet",
               0}}) {
        SCOPED_TRACE(c.what);
        restart();
        auto& counter = object("Counter").AddComponent<FrameCounter>();
        // Spoilt after the set is built and before the first step, so the two rows without a press
        // fail in the controller's start.
        c.spoil(*s);
        step();
        if (c.press) {
            press(c.press);
            runFor(c.wait);
        }
        // One line and no more, even though frames go on running: the stopped handler is not tried
        // again. The text must name the class and the kind of failure, so that bad content can be
        // traced.
        ASSERT_EQ(errorLines().size(), 1u);
        EXPECT_NE(errorLines()[0].find("ShootScript."), std::string::npos) << errorLines()[0];
        EXPECT_NE(errorLines()[0].find("missing reference"), std::string::npos) << errorLines()[0];
        const int frames = counter.frames;
        step();
        // Exactly one more frame was counted, so the error stopped one handler and not the
        // engine's loop.
        EXPECT_EQ(counter.frames, frames + 1);
        EXPECT_EQ(errorLines().size(), 1u);
        if (!c.press) {
            EXPECT_EQ(flags(), "robot");  // the steps before the list stay done
            EXPECT_TRUE(mapFollows(*robot));
        }
    }
}

}  // namespace
