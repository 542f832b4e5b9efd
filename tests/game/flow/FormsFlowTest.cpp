#include <gtest/gtest.h>

#include "ShippedGameTest.h"

#include <cmath>
#include <string>

#include "game/combat/pull_obj.h"
#include "game/core/GameControllerMain.h"
#include "game/forms/ShootScript.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/Hits.h"
#include "game/shared/PrefKeys.h"
#include "platform/ads/AdSdk.h"
#include "platform/character/HitCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiTesting.h"
#include "platform/vehicle/Vehicle.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Transform;
using engine::Vector3;
using game::ShootScript;

// The level's forms as a player meets them, driven through the keys only: level 4, where the form
// switch manages the transform buttons, with the first robot's car.
class FormsFlow : public flow_testing::ShippedGameTest {
  protected:
    void SetUp() override { playLevel(4); }
    // Heading about the vertical axis, degrees 0..360 (0 along +z, 90 along +x).
    static float heading(const Transform& t) {
        const Vector3 f = t.forward();
        float h = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
        return h < 0 ? h + 360.0f : h;
    }
    static float headingGap(float a, float b) { return std::abs(engine::Mathf::DeltaAngle(a, b)); }
    static bool form(bool robo, bool car, bool jet) {
        return ShootScript::isrobo == robo && ShootScript::iscaractive == car &&
               ShootScript::isJetactive == jet;
    }
};

TEST_F(FormsFlow, RobotCarRobotJetRobotKeepingTheHeadingEachTime) {
    Transform& robot = object("Robot").transform();
    // Face south and stand at the top of the road that runs south from the lot.
    hold(KeyCode::S, 0.6);
    runFor(0.3);
    ASSERT_LT(headingGap(heading(robot), 180), 10.0f) << heading(robot);
    ASSERT_TRUE(form(true, false, false));
    EXPECT_TRUE(shown("Canvas/Transform/SlotToCar/ToCar"));

    // Robot to car: the car comes out where the robot stood, facing its way.
    const float robotHeading = heading(robot);
    press(KeyCode::Alpha2, 0.5);
    EXPECT_TRUE(form(false, false, false)) << "no form flag while the change is under way";
    runFor(2.5);
    ASSERT_TRUE(form(false, true, false));
    Transform& car = object("Car1").transform();
    EXPECT_TRUE(car.gameObject().activeInHierarchy());
    EXPECT_LT(headingGap(heading(car), robotHeading), 1.0f);
    EXPECT_TRUE(shown("Canvas/Transform/SlotCarToRobot/ToRobot"));
    EXPECT_FALSE(shown("Canvas/Transform/SlotToCar/ToCar"));
    EXPECT_TRUE(shown("CarCamera/CarControls/Drive/Wheel"));

    // Drive 50 m down the road, then back.
    const Vector3 start = car.position();
    input().setKey(KeyCode::W, true);
    for (int i = 0; i < 1000 && (car.position() - start).magnitude() < 50.0f; ++i) step();
    input().setKey(KeyCode::W, false);
    EXPECT_GE((car.position() - start).magnitude(), 50.0f);
    EXPECT_GT(car.up().y, 0.95f) << "still on its wheels";
    EXPECT_LT(headingGap(heading(car), robotHeading), 10.0f) << "straight down the road";
    runFor(6.0);  // rolls to a stop on its own
    EXPECT_LT(std::abs(car.gameObject().GetComponent<engine::Vehicle>()->forwardSpeed()), 0.6f);
    input().setKey(KeyCode::S, true);
    for (int i = 0; i < 3000 && (car.position() - start).magnitude() > 5.0f; ++i) step();
    input().setKey(KeyCode::S, false);
    runFor(2.0);
    EXPECT_LT((car.position() - start).magnitude(), 6.0f) << "backed up to where it started";

    // Car to robot: the robot stands where the car is, facing its way.
    const float carHeading = heading(car);
    const Vector3 carAt = car.position();
    press(KeyCode::Alpha1, 0.2);
    EXPECT_TRUE(form(true, true, false)) << "both flags while the change back is under way";
    runFor(4.6);
    ASSERT_TRUE(form(true, false, false));
    EXPECT_FALSE(car.gameObject().activeInHierarchy());
    EXPECT_LT(headingGap(heading(robot), carHeading), 1.0f);
    EXPECT_LT((Vector3(robot.position().x, 0, robot.position().z) - Vector3(carAt.x, 0, carAt.z)).magnitude(),
              0.5f);

    // Robot to jet: it climbs, turns round and holds its height.
    const float beforeJet = heading(robot);
    press(KeyCode::Alpha3, 2.2);
    ASSERT_TRUE(form(false, false, true));
    Transform& jet = object("Airjet").transform();
    EXPECT_LT(headingGap(heading(jet), beforeJet), 1.0f);
    const float ground = jet.position().y;
    hold(KeyCode::S, 1.5);
    runFor(1.0);
    EXPECT_GT(jet.position().y, ground + 8.0f) << "climbed";
    const float outbound = heading(jet);
    input().setKey(KeyCode::E, true);
    for (int i = 0; i < 1500 && headingGap(heading(jet), outbound) < 175.0f; ++i) step();
    input().setKey(KeyCode::E, false);
    EXPECT_GE(headingGap(heading(jet), outbound), 170.0f) << "turned round";
    runFor(1.0);
    const float cruising = jet.position().y;
    runFor(2.0);
    EXPECT_NEAR(jet.position().y, cruising, 3.0f) << "holds its height with the stick let go";
    EXPECT_GT(jet.up().y, 0.9f) << "levels its wings by itself";

    // Jet to robot, facing the jet's way.
    const float jetHeading = heading(jet);
    press(KeyCode::Alpha1, 2.2);
    ASSERT_TRUE(form(true, false, false));
    EXPECT_FALSE(jet.gameObject().activeInHierarchy());
    EXPECT_LT(headingGap(heading(robot), jetHeading), 1.0f);
    EXPECT_EQ(errors(), "");
}

// Before level 4 the missions decide which transform buttons show; with all of them up, a press
// only acts from the form it leaves, and the one robot button brings back either vehicle.
TEST_F(FormsFlow, BeforeLevelFourEveryButtonStaysAndOnlyTheAllowedChangeActs) {
    game::LevelSelectionManager::levelnumber = 2;
    press(KeyCode::Alpha3, 0.2);
    press(KeyCode::Alpha2, 2.4);
    ASSERT_TRUE(form(false, false, true)) << "the car button did nothing during the change to the jet";
    EXPECT_TRUE(shown("Canvas/Transform/SlotToCar/ToCar"));
    press(KeyCode::Alpha1, 2.2);
    ASSERT_TRUE(form(true, false, false));
    press(KeyCode::Alpha2, 2.6);
    ASSERT_TRUE(form(false, true, false));
    press(KeyCode::Alpha1, 4.6);
    EXPECT_TRUE(form(true, false, false));
    EXPECT_EQ(errors(), "");
}

TEST_F(FormsFlow, ThePickupRaisesTheMaximumHealthOfTheRobotThatWalksIn) {
    Transform& robot = object("Robot").transform();
    auto& body = *object("Robot").GetComponent<engine::ThirdPersonController>();
    body.maxHealth = 60;
    robot.SetPosition({8, 0.1f, -4});  // north of the health pickup
    hold(KeyCode::S, 1.5);
    EXPECT_FLOAT_EQ(body.maxHealth, 100);
    EXPECT_EQ(errors(), "");
}

// Level 1 after the shooting test: its car gate brings up the boxes, the car's panel and the car
// button, and removes itself.
TEST_F(FormsFlow, TheCarGateOfLevelOneShowsTheBoxesThePanelAndTheCarButton) {
    playLevel(1);
    engine::HitCounter::count = 5;
    step();
    ASSERT_TRUE(shown("Levels/Level1/CarGate")) << "shown once the shooting test is passed";
    EXPECT_FALSE(shown("Levels/Level1/Boxes"));
    EXPECT_FALSE(shown("Canvas/Transform/SlotToCar/ToCar"));

    object("Robot").transform().SetPosition({-14, 0.1f, -8});  // north of the gate
    hold(KeyCode::S, 2.0);
    EXPECT_TRUE(shown("Levels/Level1/Boxes"));
    EXPECT_TRUE(shown("Levels/Level1/Mission/CarPanel"));
    EXPECT_TRUE(shown("Canvas/Transform/SlotToCar/ToCar"));
    EXPECT_FALSE(shown("Levels/Level1/CarGate")) << "a gate removes itself once it fired";
    EXPECT_EQ(errors(), "");
}

// Level 2 as a player meets it: the opening panel types its message; its OK opens the hangar and
// shows the tornado gate outside.
class TornadoLevelFlow : public FormsFlow {
  protected:
    void SetUp() override {
        playLevel(2);
        const std::string ok = "Levels/Level2/Mission/IntroPanel/Box/OK";
        for (int i = 0; i < 1000 && !shown(ok); ++i) step();
        ASSERT_EQ(engine::UiTesting::click(engine(), ok), "");
        runFor(0.5);
        ASSERT_TRUE(shown("Levels/Level2/TornadoGate"));
    }
    // Walks the robot north into the tornado gate, which puts the tornado in play.
    GameObject& intoTheTornado() {
        object("Robot").transform().SetPosition({22, 0.1f, -7});
        GameObject& tornado = object("Tornado");
        input().setKey(KeyCode::W, true);
        for (int i = 0; i < 200 && !tornado.activeInHierarchy(); ++i) step();
        input().setKey(KeyCode::W, false);
        step();
        return tornado;
    }
};

// The tornado form: its gate puts it in play where the robot stands, with the robot's controls and
// view; the robot gate stops it and hands them back to the robot, where the tornado stopped.
TEST_F(TornadoLevelFlow, TheTornadoGateLendsTheRobotsControlsToTheTornadoUntilTheRobotGate) {
    GameObject& robotObject = object("Robot");
    Transform& robot = robotObject.transform();
    GameObject& tornado = intoTheTornado();
    ASSERT_TRUE(tornado.activeInHierarchy()) << "the gate put the tornado in play";
    EXPECT_FALSE(shown("Levels/Level2/TornadoGate"));
    EXPECT_TRUE(shown("Levels/Level2/Mission/TornadoPanel"));
    const Vector3 robotLeftAt = robot.position();
    hold(KeyCode::W, 0.5);
    EXPECT_LT((robot.position() - robotLeftAt).magnitude(), 0.05f)
        << "the robot stands while the tornado moves";

    // Three pillars and three boxes down: the robot gate shows to the south; the tornado goes to it.
    game::pull_obj::count = 3;
    game::pull_obj::countbox = 3;
    step();
    ASSERT_TRUE(shown("Levels/Level2/RobotGate"));
    tornado.transform().SetPosition({24, tornado.transform().position().y, -6});
    input().setKey(KeyCode::S, true);
    for (int i = 0; i < 500 && !shown("Levels/Level2/Footsteps"); ++i) step();
    input().setKey(KeyCode::S, false);
    ASSERT_TRUE(shown("Levels/Level2/Footsteps")) << "the robot gate fired for the tornado";
    step();
    EXPECT_TRUE(shown("Levels/Level2/TeleportPad"));
    EXPECT_TRUE(shown("Levels/Level2/Mission/TeleportPanel"));
    EXPECT_FALSE(robotObject.GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_LT((robot.position() - tornado.transform().position()).magnitude(), 0.5f)
        << "the robot comes back where the tornado stopped";
    EXPECT_FALSE(tornado.activeInHierarchy());

    const Vector3 before = robot.position();
    hold(KeyCode::W, 1.0);
    EXPECT_GT((robot.position() - before).magnitude(), 2.0f) << "the robot walks again";
    EXPECT_EQ(errors(), "");
}

// The tornado goes over the row of boxes: each one is counted as the volume reaches it, is carried
// in the spinning funnel from then on and is gone ten seconds after it was reached.
TEST_F(TornadoLevelFlow, TheTornadoCarriesOffTheThreeBoxesAndCountsEach) {
    GameObject& tornado = intoTheTornado();
    ASSERT_TRUE(tornado.activeInHierarchy());
    ASSERT_TRUE(shown("Levels/Level2/TornadoBoxes"));
    EXPECT_EQ(game::pull_obj::countbox, 0);

    const std::string row = "Levels/Level2/TornadoBoxes/";
    const std::vector<std::string> boxes = {row + "Box0", row + "Box1", row + "Box2"};
    std::vector<GameObject*> taken;
    for (const std::string& box : boxes) taken.push_back(&object(box));
    const Transform& attach = object("Tornado/Funnel/Attach").transform();
    const auto carried = [&](const GameObject* box) { return box->transform().IsChildOf(attach); };

    // South over the row, well away from the pillars to the north: the volume reaches all three.
    tornado.transform().SetPosition({39, tornado.transform().position().y, -4});
    input().setKey(KeyCode::S, true);
    int reached = 0;
    for (int i = 0; i < 400 && reached < 3; ++i) {
        step();
        reached = 0;
        for (const GameObject* box : taken) reached += carried(box) ? 1 : 0;
    }
    ASSERT_EQ(reached, 3);
    const float ground = object("Robot").transform().position().y;
    for (int i = 0; i < 100; ++i) {  // on the move with its load, it keeps to the ground
        step();
        ASSERT_LT(tornado.transform().position().y, ground + 0.5f) << "step " << i;
    }
    input().setKey(KeyCode::S, false);
    EXPECT_GE(game::pull_obj::countbox, 3) << "each box counted as the volume reached it";
    EXPECT_EQ(game::pull_obj::count, 0) << "the pillars stand away from the row";

    // Carried about for nine seconds in all, then gone.
    for (int i = 0; i < 350; ++i) {
        step();
        for (size_t b = 0; b < taken.size(); ++b) ASSERT_TRUE(carried(taken[b])) << boxes[b] << " step " << i;
    }
    runFor(1.2);
    for (const std::string& box : boxes)
        EXPECT_EQ(engine::UiTesting::find(engine(), box), nullptr) << box << " is gone";
    EXPECT_EQ(errors(), "");
}

TEST_F(FormsFlow, ACarDestroyedByHitsLosesTheLevel) {
    press(KeyCode::Alpha2, 2.6);
    ASSERT_TRUE(form(false, true, false));
    GameObject& car = object("Car1");
    for (int hit = 0; hit < 21; ++hit) game::Hits::ChangeHealth(game::HealthRoute::PlayerCar, car);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::PrefKeys::PlayersCarDestroys), 1);
    runFor(3.0);
    EXPECT_TRUE(shown("LevelPanels/LosePanel"));
    EXPECT_TRUE(game::GameControllerMain::IsGameOver);
}

// Level 7's quay has a tornado gate of its own: a walker the tornado sweeps up counts as a kill, and
// the robot gate beside it hands the controls back.
TEST_F(FormsFlow, OnTheQuayTheTornadoSweepsUpAWalkerForAKill) {
    playLevel(7);
    object("Robot").transform().SetPosition({112, 0.1f, -238});  // north of the tornado gate
    GameObject& tornado = object("Tornado");
    input().setKey(KeyCode::S, true);
    for (int i = 0; i < 200 && !tornado.activeInHierarchy(); ++i) step();
    input().setKey(KeyCode::S, false);
    ASSERT_TRUE(tornado.activeInHierarchy());

    GameObject& walker = object("Levels/Level7/Enemies/Walker3");
    const engine::Ref<GameObject> alive(&walker);
    const Vector3 at = walker.transform().position();
    tornado.transform().SetPosition({at.x, tornado.transform().position().y, at.z + 2});
    runFor(11.5);
    EXPECT_FALSE(alive) << "carried off";
    // Its neighbours walk up to the tornado and may go the same way.
    EXPECT_GE(engine::PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount), 1);

    tornado.transform().SetPosition({112, tornado.transform().position().y, -251});
    input().setKey(KeyCode::S, true);
    for (int i = 0; i < 200 && tornado.activeInHierarchy(); ++i) step();
    input().setKey(KeyCode::S, false);
    EXPECT_FALSE(tornado.activeInHierarchy()) << "the robot gate took it back";
    EXPECT_EQ(errors(), "");
}

}  // namespace
