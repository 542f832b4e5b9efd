/*
 * Drops tagged bodies into trigger volumes at the origin and checks what the form gates and the
 * power-up pickup do to the scene. A gate acts on one tag, switches its wired objects, hides its
 * minimap marker and goes inactive; the pickup stays and acts again on each entry. Every test
 * follows the same order: build the volume and its references, step once so the start-up code
 * runs, then let a body enter and step again so that physics reports it. Where a body must begin
 * outside, it is moved away before that first step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/forms/Caractive.h"
#include "game/forms/PowerUp.h"
#include "game/forms/Robotactive.h"
#include "game/forms/ShootScript.h"
#include "game/forms/TransformBtnactive.h"
#include "game/forms/tornadoactive.h"
#include "game/shared/Tags.h"
#include "game/vehicles/CarScript1.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::ShootScript;

// Trigger volumes at the origin and bodies of a tag dropped into them.
class FormGates : public testing_support::GameTest {
  protected:
    // The object is made first and switched afterwards, so a test states the visibility it begins
    // with and a later check can tell a change from the starting state.
    GameObject& object(const std::string& name, bool active) {
        GameObject& g = make(name);
        g.SetActive(active);
        return g;
    }
    // A trigger volume with its minimap marker, far from any other test's volume.
    GameObject& volume(const std::string& name) {
        // The box is 4 units on a side, so around the origin it reaches 2 units each way; bodies
        // parked at x 20 or 50 are well clear of it. The marker keeps its default values, which
        // untouched() relies on.
        GameObject& g = make(name);
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.SetSize({4, 4, 4});
        box.SetIsTrigger(true);
        g.AddComponent<engine::MinimapItem>();
        return g;
    }
    // A body that moves under physics, appearing inside the volumes; it enters at the next step.
    GameObject& body(const std::string& tag) {
        // Without gravity the body stays where it was put, however many steps a test takes. Its
        // position is left at the origin, inside the volume, unless the caller moves it before
        // stepping.
        GameObject& b = make("Body " + tag);
        b.SetTag(tag);
        b.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        b.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        return b;
    }
    // The step is what delivers the entry, so the gate has already reacted when this returns. The
    // body is not taken away again: later bodies join it inside the volume.
    GameObject& enter(const std::string& tag) {
        GameObject& b = body(tag);
        step();
        return b;
    }
    static bool kinematic(const GameObject& body) {
        return body.GetComponent<engine::Rigidbody>()->isKinematic();
    }
    // A gate that has fired still exists, so its marker can be read. It must be inactive, with
    // both marker sizes at 0 and the marker hidden; being inactive alone is not enough.
    static bool removed(const GameObject& gate) {
        const auto* marker = gate.GetComponent<engine::MinimapItem>();
        return !gate.activeSelf() && marker->size == 0.0f && marker->offScreenSize == 0.0f &&
               !marker->visible;
    }
    // 10 and 6 are the sizes of a marker nobody has changed, as volume() sets neither. If those
    // defaults change, these numbers must follow.
    static bool untouched(const GameObject& gate) {
        const auto* marker = gate.GetComponent<engine::MinimapItem>();
        return gate.activeSelf() && marker->size == 10.0f && marker->offScreenSize == 6.0f && marker->visible;
    }
};

TEST_F(FormGates, TransformBtnactiveShowsTheBoxesAndTheNewObjective) {
    GameObject& gate = volume("Gate");
    auto& g = gate.AddComponent<game::TransformBtnactive>();
    g.Boxes = &object("Boxes", false);
    g.NewObjective = &object("Objective", false);
    step();
    EXPECT_FALSE(g.Boxes->activeSelf());
    GameObject& player = enter(game::Tags::Player);
    EXPECT_TRUE(g.Boxes->activeSelf());
    EXPECT_TRUE(g.NewObjective->activeSelf());
    // This gate leaves the player free to move, unlike the two gates tested next, which make the
    // player's body kinematic.
    EXPECT_FALSE(kinematic(player));
    EXPECT_TRUE(removed(gate));
}

TEST_F(FormGates, TornadoactiveHoldsThePlayerAndHidesTheRobotButton) {
    GameObject& gate = volume("Gate");
    auto& g = gate.AddComponent<game::tornadoactive>();
    g.Boxes = &object("Boxes", false);
    g.robottransformbtn = &object("RobotButton", true);
    g.NewObjective = &object("Objective", false);
    step();
    // The boxes were made hidden and nothing has entered yet, so it is the gate's own start that
    // shows them.
    EXPECT_TRUE(g.Boxes->activeSelf());
    GameObject& player = enter(game::Tags::Player);
    EXPECT_TRUE(kinematic(player));
    EXPECT_TRUE(g.NewObjective->activeSelf());
    EXPECT_FALSE(g.robottransformbtn->activeSelf());
    EXPECT_TRUE(removed(gate));
}

TEST_F(FormGates, CaractiveHoldsThePlayerAndShowsThePlanes) {
    GameObject& gate = volume("Gate");
    auto& g = gate.AddComponent<game::Caractive>();
    g.labarea = &object("Lab", true);
    g.planes = &object("Planes", false);
    g.NewObjective = &object("Objective", false);
    step();
    // The lab was made visible, so the gate's start has hidden it; the entry below must not bring
    // it back.
    EXPECT_FALSE(g.labarea->activeSelf());
    GameObject& player = enter(game::Tags::Player);
    EXPECT_TRUE(kinematic(player));
    EXPECT_TRUE(g.NewObjective->activeSelf());
    EXPECT_TRUE(g.planes->activeSelf());
    EXPECT_FALSE(g.labarea->activeSelf());
    EXPECT_TRUE(removed(gate));
}

TEST_F(FormGates, RobotactiveHoldsTheTornadoAndFreesTheRobot) {
    GameObject& gate = volume("Gate");
    auto& g = gate.AddComponent<game::Robotactive>();
    g.Boxes = &object("Boxes", true);
    g.Teleporttrigger = &object("Teleport", false);
    GameObject& robot = object("Robot", true);
    // Parked 50 units away so that it never enters the volume itself, and made kinematic so that
    // the gate has something to undo. Its release can then only come through the playerrobot
    // reference.
    robot.transform().SetPosition({50, 0, 0});
    robot.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    g.playerrobot = robot;
    g.footstep = &object("Footsteps", false);
    g.NewObjective = &object("Objective", false);
    step();
    EXPECT_FALSE(g.Boxes->activeSelf());
    GameObject& tornado = enter(game::Tags::Tornado);
    EXPECT_TRUE(kinematic(tornado));
    EXPECT_FALSE(kinematic(robot));
    EXPECT_TRUE(g.NewObjective->activeSelf());
    EXPECT_TRUE(g.footstep->activeSelf());
    EXPECT_TRUE(g.Teleporttrigger->activeSelf());
    EXPECT_TRUE(removed(gate));
}

// Every gate lets other tags pass without a change, then fires for its own tag, and only once.
TEST_F(FormGates, EachGateWaitsThroughOtherTagsAndFiresOnceForItsOwn) {
    struct Case {
        const char* gate;
        const char* own;
        std::vector<const char*> others;
        // Adds the gate and returns its objective object.
        std::function<GameObject&(GameObject&)> add;
    };
    // These builders only run when a row calls them, after its fresh engine has started. Objects
    // made any earlier would belong to the engine that the row throws away.
    auto plain = [this](GameObject& gate) -> GameObject& {
        auto& g = gate.AddComponent<game::TransformBtnactive>();
        g.Boxes = &object("Boxes", false);
        g.NewObjective = &object("Objective", false);
        return *g.NewObjective;
    };
    auto tornado = [this](GameObject& gate) -> GameObject& {
        auto& g = gate.AddComponent<game::tornadoactive>();
        g.Boxes = &object("Boxes", false);
        g.robottransformbtn = &object("RobotButton", true);
        g.NewObjective = &object("Objective", false);
        return *g.NewObjective;
    };
    auto car = [this](GameObject& gate) -> GameObject& {
        auto& g = gate.AddComponent<game::Caractive>();
        g.labarea = &object("Lab", true);
        g.planes = &object("Planes", false);
        g.NewObjective = &object("Objective", false);
        return *g.NewObjective;
    };
    // The extra body at x 50 keeps the robot out of the volume, so the only entries are those the
    // loop makes.
    auto robot = [this](GameObject& gate) -> GameObject& {
        auto& g = gate.AddComponent<game::Robotactive>();
        g.Boxes = &object("Boxes", true);
        g.Teleporttrigger = &object("Teleport", false);
        GameObject& body = object("Robot", true);
        body.transform().SetPosition({50, 0, 0});
        body.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        g.playerrobot = body;
        g.footstep = &object("Footsteps", false);
        g.NewObjective = &object("Objective", false);
        return *g.NewObjective;
    };
    for (const Case& c : {Case{"TransformBtnactive", "Player", {"Tornado", "Enemy", "PlayerCar"}, plain},
                          Case{"tornadoactive", "Player", {"Tornado", "Enemy"}, tornado},
                          Case{"Caractive", "Player", {"Tornado", "EnemyCars"}, car},
                          Case{"Robotactive", "Tornado", {"Player", "Enemy", "PlayerCar"}, robot}}) {
        SCOPED_TRACE(c.gate);
        // The old engine is destroyed before the next one starts. Assigning the new one directly
        // would build it while the old one was still alive.
        engine_.reset();
        engine_ = testing_support::startEngine();
        GameObject& gate = volume("Gate");
        GameObject& objective = c.add(gate);
        step();
        // The passers stay inside the volume and pile up, so the gate is also tested with foreign
        // bodies already in it when its own tag arrives.
        for (const char* other : c.others) {
            GameObject& passer = enter(other);
            EXPECT_TRUE(untouched(gate)) << other;
            EXPECT_FALSE(objective.activeSelf()) << other;
            EXPECT_FALSE(kinematic(passer)) << other;
        }
        enter(c.own);
        EXPECT_TRUE(removed(gate));
        EXPECT_TRUE(objective.activeSelf());
        // Switched off by hand so that a second firing would show: the gate would have to turn it
        // on again, and would hold the second body as well.
        objective.SetActive(false);
        GameObject& again = enter(c.own);
        EXPECT_FALSE(objective.activeSelf());
        EXPECT_FALSE(kinematic(again));
        EXPECT_TRUE(errorLines().empty());
    }
}

// The pickup acts by the form flags on the body that entered: the robot's maximum health, the jet's
// health, nothing for the car or the way from the robot to a vehicle.
TEST_F(FormGates, PowerUpRefillsTheHealthOfTheCurrentForm) {
    // The flags say which form the row pretends to be in; the last two numbers are the values
    // expected after the pickup.
    struct Case {
        const char* form;
        bool robo, car, jet;
        float maxHealth, jetHealth;
    };
    // Every row starts with a robot maximum of 40 and a jet health of 20, so 40 or 20 here means
    // left alone and 100 means refilled. The last row has both the robot and the jet flag set, as
    // on the way back from the jet, and both values are refilled.
    for (Case c :
         {Case{"robot", true, false, false, 100, 20}, Case{"jet", false, false, true, 40, 100},
          Case{"car", false, true, false, 40, 20}, Case{"robot to a vehicle", false, false, false, 40, 20},
          Case{"jet back to the robot", true, false, true, 100, 100}}) {
        SCOPED_TRACE(c.form);
        engine_.reset();
        engine_ = testing_support::startEngine();
        GameObject& pickup = volume("PowerUp");
        pickup.AddComponent<game::PowerUp>();
        // The flags are static and not part of the engine, so each row writes all three instead of
        // counting on the fresh engine to clear them.
        ShootScript::isrobo = c.robo;
        ShootScript::iscaractive = c.car;
        ShootScript::isJetactive = c.jet;
        GameObject& body = make("Player");
        body.SetTag(game::Tags::Player);
        body.transform().SetPosition({20, 0, 0});
        body.AddComponent<engine::CharacterController>();
        auto& robot = body.AddComponent<engine::ThirdPersonController>();
        auto& jet = body.AddComponent<game::CarScript1>();
        step();  // outside the pickup: the bodies start with their own health
        // Set after the first step because the components write their own starting health then,
        // which would overwrite anything set earlier.
        robot.maxHealth = 40;
        robot.currentHealth = 30;
        jet.PlayerHealth = 20;
        // Only the position changes; the following step notices the overlap and reports the entry
        // to the pickup.
        body.transform().SetPosition({0, 0, 0});
        step();
        EXPECT_FLOAT_EQ(robot.maxHealth, c.maxHealth);
        EXPECT_FLOAT_EQ(robot.currentHealth, 30);  // the ceiling rises, not the health itself
        EXPECT_FLOAT_EQ(jet.PlayerHealth, c.jetHealth);
        EXPECT_TRUE(untouched(pickup));
        EXPECT_TRUE(errorLines().empty());
    }
}

TEST_F(FormGates, PowerUpStaysAndActsOnEveryEntryOfThePlayerOnly) {
    GameObject& pickup = volume("PowerUp");
    pickup.AddComponent<game::PowerUp>();
    ShootScript::isrobo = false;
    ShootScript::isJetactive = true;
    // This body carries the same jet component as the player's and enters in the same step, so its
    // tag is the only reason for it to be passed over.
    GameObject& otherBody = body(game::Tags::Tornado);
    auto& other = otherBody.AddComponent<game::CarScript1>();
    GameObject& jetBody = body(game::Tags::Player);
    auto& jet = jetBody.AddComponent<game::CarScript1>();
    // Both bodies were made at the origin, inside the pickup. Moving them before any step keeps
    // that from counting as an entry.
    otherBody.transform().SetPosition({-20, 0, 0});
    jetBody.transform().SetPosition({20, 0, 0});
    step();  // outside the pickup: the bodies start with their own health
    other.PlayerHealth = 5;
    jet.PlayerHealth = 20;
    otherBody.transform().SetPosition({0, 0, 0});
    jetBody.transform().SetPosition({0, 0, 0});
    step();
    EXPECT_FLOAT_EQ(jet.PlayerHealth, 100);
    EXPECT_FLOAT_EQ(other.PlayerHealth, 5);
    // Lowered while the body is still inside, then carried out: neither staying nor leaving may
    // refill it. Only the next entry brings it back to 100.
    jet.PlayerHealth = 20;
    jetBody.transform().SetPosition({20, 0, 0});
    step();
    EXPECT_FLOAT_EQ(jet.PlayerHealth, 20);
    jetBody.transform().SetPosition({0, 0, 0});
    step();
    EXPECT_FLOAT_EQ(jet.PlayerHealth, 100);
    EXPECT_TRUE(untouched(pickup));
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
