/*
 * Runs a turret through engine frames and checks when it opens fire, what a volley creates and
 * when the volleys stop. Most tests set the player's form through static flags, place the car or
 * jet, step the engine, then read the turret's flag, the log lines and the scene's objects. The
 * turret's isfire is true while it is ready and turns false once its volleys have begun; the
 * animator's bool of the same name is separate and follows the barrel's kick. Going back to robot
 * form makes the turret ready again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/firemanager1.h"
#include "game/forms/ShootScript.h"
#include "platform/animation/Animator.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::ShootScript;

// The flags are statics which the turret reads for itself, so a form holds until the next call.
// All three are written together so that no earlier form stays switched on.
void setForm(bool robot, bool car, bool jet) {
    ShootScript::isrobo = robot;
    ShootScript::iscaractive = car;
    ShootScript::isJetactive = jet;
}

// A turret at the origin with two spawn points, the player's car and jet somewhere about.
class TurretTest : public testing_support::GameTest {
  protected:
    TurretTest() {
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        EXPECT_TRUE(assets.addTemplate("Torpedo", R"({"name": "Torpedo"})", error)) << error;
        turretObject = &make("Turret");
        turretObject->SetTag("Weapon");
        animator = &turretObject->AddComponent<engine::Animator>();
        turret = &turretObject->AddComponent<game::firemanager1>();
        // The spawns are children of the turret, so they swing round with it when it turns to its
        // target.
        for (float x : {-1.0f, 1.0f}) {
            GameObject& spawn = make("Spawn", &turretObject->transform());
            spawn.transform().SetLocalPosition({x, 0, 2});
            turret->torpedoSpawns2.emplace_back(&spawn.transform());
        }
        turret->torpedoPrefab1 = assets.findTemplate("Torpedo", error);
        car = &make("Car");
        jet = &make("Jet");
        // At 200 both vehicles start well outside the range of 49, so a test must bring one near
        // before anything fires.
        car->transform().SetPosition({0, 0, 200});
        jet->transform().SetPosition({0, 0, 200});
        turret->dragon = car;
        turret->jet = jet;
    }

    int torpedoes() const {
        int n = 0;
        for (const auto& g : engine_->objects())
            if (g->name == "Torpedo") ++n;
        return n;
    }

    GameObject* turretObject = nullptr;
    engine::Animator* animator = nullptr;
    game::firemanager1* turret = nullptr;
    GameObject* car = nullptr;
    GameObject* jet = nullptr;
};

TEST_F(TurretTest, ACarInRangeStartsVolleysThatLastUntilTheRobotIsBack) {
    setForm(false, true, false);
    car->transform().SetPosition({30, 0, 40});  // 50 away
    step();
    EXPECT_TRUE(turret->isfire) << "49 units is the range";
    car->transform().SetPosition({0, 0, 49});
    step();
    EXPECT_EQ(lineCount("pir say heloo"), 1);
    EXPECT_FALSE(turret->isfire);
    EXPECT_NEAR(turretObject->transform().forward().z, 1.0f, 1e-5f) << "turned to the car";

    // The three waits add up to 1 s: 0.3 to see the kick, 0.06 to pass its end 0.05 s later, and
    // 0.64 to reach the first volley.
    runFor(0.3);
    EXPECT_TRUE(animator->GetBool("isfire")) << "the barrel's kick 0.3 s in";
    runFor(0.06);
    EXPECT_FALSE(animator->GetBool("isfire")) << "and back 0.05 s later";
    runFor(0.64);
    ASSERT_EQ(torpedoes(), 2) << "a torpedo from each spawn 1 s in";
    GameObject* first = nullptr;
    for (const auto& g : engine_->objects())
        if (g->name == "Torpedo" && !first) first = g.get();
    EXPECT_EQ(first->transform().position(), turret->torpedoSpawns2[0]->position());
    EXPECT_EQ(first->transform().rotation(), turret->torpedoSpawns2[0]->rotation());

    car->transform().SetPosition({0, 0, 500});  // driven off: the volleys go on
    runFor(2.0);
    EXPECT_EQ(torpedoes(), 4);
    EXPECT_EQ(lineCount("pir say heloo"), 1);

    setForm(true, false, false);
    step();
    EXPECT_TRUE(turret->isfire);
    runFor(6.0);
    EXPECT_EQ(torpedoes(), 4) << "no volley once the robot is back";
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(TurretTest, WhichFormAndDistanceStartsIt) {
    struct Case {
        const char* name;
        bool robot, car, jet;
        Vector3 carAt, jetAt;
        bool fires;
    };
    // Nearness counts only for the form in use: in car form with the jet at 10 and the car at 200,
    // nothing fires.
    for (const Case& c : {
             Case{"car form, car near", false, true, false, {0, 0, 10}, {0, 0, 200}, true},
             Case{"car form, only the jet near", false, true, false, {0, 0, 200}, {0, 0, 10}, false},
             Case{"jet form, jet near", false, false, true, {0, 0, 200}, {0, 0, 10}, true},
             Case{"jet form, only the car near", false, false, true, {0, 0, 10}, {0, 0, 200}, false},
             Case{"robot form, both near", true, false, false, {0, 0, 10}, {0, 0, 10}, false},
         }) {
        SCOPED_TRACE(c.name);
        setForm(c.robot, c.car, c.jet);
        car->transform().SetPosition(c.carAt);
        jet->transform().SetPosition(c.jetAt);
        step();
        EXPECT_EQ(!turret->isfire, c.fires);
        // Makes the turret ready again, so that the next case does not begin with volleys already
        // running. The ASSERT ends the test if that fails, since the later cases would prove
        // nothing.
        setForm(true, false, false);
        step();
        ASSERT_TRUE(turret->isfire);
    }
}

TEST_F(TurretTest, WithoutTheJetItsFrameEndsAtTheDistances) {
    turret->jet = nullptr;
    setForm(false, true, false);
    car->transform().SetPosition({0, 0, 10});
    step();
    // Two frames give two error lines: both distances are needed before the form is looked at, so
    // an empty jet stops the turret even in car form.
    step();
    EXPECT_EQ(errorLines().size(), 2u);
    EXPECT_TRUE(turret->isfire);
    EXPECT_EQ(lineCount("pir say heloo"), 0);
}

TEST_F(TurretTest, ItsVolumeWritesItsLinesAndLeavingItLowersTheBarrel) {
    GameObject& visitor = make("Visitor");
    auto& box = visitor.AddComponent<engine::BoxCollider>();
    // The handlers are called directly and no frame runs. No form has been set yet, so this first
    // call relies on neither car nor jet being active at the start.
    turret->OnTriggerStay(box);
    EXPECT_EQ(lineCount("hellooosssqqqqq"), 0) << "only in car or jet form";
    setForm(false, false, true);
    turret->OnTriggerStay(box);
    // The second stay adds no line, so the message is written once and not per call.
    turret->OnTriggerStay(box);
    EXPECT_EQ(lineCount("hellooosssqqqqq"), 1);
    animator->SetBool("isfire", true);
    turret->OnTriggerExit(box);
    EXPECT_FALSE(animator->GetBool("isfire"));
    EXPECT_EQ(lineCount("hellooosss"), 1);
    // The exit handler depends on the turret's own tag: without Weapon the count stays at 1.
    turretObject->SetTag("Untagged");
    turret->OnTriggerExit(box);
    EXPECT_EQ(lineCount("hellooosss"), 1);
}

}  // namespace
