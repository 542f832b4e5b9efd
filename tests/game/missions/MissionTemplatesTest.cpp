/*
 * Loads mission pieces from the shipped content and plays them with a player body, so the wiring
 * inside each template is tested along with the code behind it. A test places its pieces, fills
 * the references that only a level can supply, and steps so that the components start. It then
 * moves the player into triggers or works panels through their OK buttons, finding children by
 * paths such as MissionLevel1/IntroPanel. Level kits are wired while inactive and only then
 * switched on. Each test ends by checking that no error line was logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Checkpoint.h"
#include "game/core/CheckpointController.h"
#include "game/core/ObjectiveArrow.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/missions/Level1Manager.h"
#include "game/missions/Level2Manager.h"
#include "game/missions/Level3Manager.h"
#include "game/missions/MissionTriggers.h"
#include "game/missions/PlayerEnter.h"
#include "game/missions/RescuePP.h"
#include "game/missions/TrigerActive.h"
#include "game/missions/TrigerActive1.h"
#include "game/shared/PrefKeys.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/cameras/FollowCamera.h"
#include "platform/cameras/MotionBlur.h"
#include "platform/character/HitCounter.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using engine::UiTesting;
using engine::Vector3;
using game::LevelSelectionManager;

// The shipped mission pieces placed in a small scene, with the scene objects their copies leave for
// the level to fill; a player body walks into them.
class MissionTemplates : public testing_support::GameTest {
  protected:
    MissionTemplates() : GameTest(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR}) {
        player = &make("Robot");
        player->SetTag(game::Tags::Player);
        // Parked well away from where the tests place their pieces, so nothing is triggered before
        // the player is moved.
        player->transform().SetPosition({0, 1, -40});
        player->AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        auto& body = player->AddComponent<engine::Rigidbody>();
        // A kinematic body stays where walkTo puts it instead of being pushed about by contacts.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);  // no ground under these tests
    }
    // An unknown name fails with the loader's own error text. Tests later look the copy up by the
    // template's plain name, so the name given here is also the first part of its paths.
    GameObject& place(const std::string& name, Vector3 at = {}) {
        std::string error;
        engine::Template* source = engine().system<engine::SceneManager>().assets().findTemplate(name, error);
        EXPECT_NE(source, nullptr) << error;
        return engine::Object::Instantiate(*source, at, engine::Quaternion::identity());
    }
    GameObject& hidden(const std::string& name) {
        GameObject& g = make(name);
        g.SetActive(false);
        return g;
    }
    // Moves the player in one jump and then steps, so that triggers notice the arrival. Whatever
    // lies in between is not crossed.
    void walkTo(Vector3 at) {
        player->transform().SetPosition(at);
        step();
    }
    // Inactive objects are found too, which lets tests switch a hidden panel on or ask whether it
    // is shown.
    GameObject& find(const std::string& path) {
        GameObject* found = UiTesting::find(engine(), path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Parents count as well: a panel inside a hidden kit is not shown, whatever its own flag says.
    bool shown(const std::string& path) { return find(path).activeInHierarchy(); }
    std::string typed(const std::string& panel) {
        return find(panel + "/Box/Message").GetComponent<engine::Text>()->plainText();
    }
    // Lets the panel finish typing and presses its OK button.
    void confirm(const std::string& panel) {
        // Call this on a panel that has only just appeared, because OK must still be hidden here.
        // The ten seconds that follow have to outlast the typing of the message, or there would be
        // no button to press.
        EXPECT_FALSE(shown(panel + "/Box/OK")) << panel << ": OK waits for the message";
        runFor(10);
        EXPECT_TRUE(shown(panel + "/Box/OK")) << panel;
        EXPECT_EQ(UiTesting::click(engine(), panel + "/Box/OK"), "") << panel;
    }
    // The controllers hide four transform buttons as they start, and a shorter list stops the
    // level 3 start with an error, so keep this number.
    std::vector<Ref<GameObject>> buttons() {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < 4; ++i) out.push_back(&make("Transform" + std::to_string(i)));
        return out;
    }
    engine::Animator& door() {
        GameObject& d = make("Door");
        auto& anim = d.AddComponent<engine::Animator>();
        anim.SetEnabled(false);
        return anim;
    }
    GameObject* player = nullptr;
};

TEST_F(MissionTemplates, LevelOneKitTypesItsPanelsAndItsButtonsDriveTheMission) {
    LevelSelectionManager::levelnumber = 1;
    GameObject& kit = place("MissionLevel1");
    EXPECT_FALSE(kit.activeSelf()) << "a level layout waits for the level manager";
    // Wired while the kit is still inactive: once it is switched on, the next step starts the
    // controller, which uses these references straight away.
    auto& m = *kit.GetComponent<game::Level1Manager>();
    m.transformbtn = buttons();
    m.Footstep = &hidden("Footsteps");
    m.Boxes = &make("Boxes");
    m.CartransformTrigger = &hidden("CarTrigger");
    m.levelcomplete = &hidden("Complete");
    m.dooranim = &door();
    kit.SetActive(true);
    step();
    EXPECT_FALSE(m.Boxes->activeSelf());
    // After one step the typing has only begun, so just the first letter is compared.
    EXPECT_EQ(typed("MissionLevel1/IntroPanel").substr(0, 1), "H");
    // OK is clicked through the interface instead of calling okbtn directly, so the opened door
    // also proves that the template binds the button to the controller.
    confirm("MissionLevel1/IntroPanel");
    EXPECT_FALSE(shown("MissionLevel1/IntroPanel"));
    EXPECT_TRUE(m.dooranim->enabled());

    walkTo({0, 1, 0});
    EXPECT_TRUE(shown("MissionLevel1/ObjectiveLabel"));
    EXPECT_TRUE(m.Footstep->activeSelf());
    EXPECT_FALSE(shown("MissionLevel1/Beacon"));

    engine::HitCounter::count = 5;
    step();
    EXPECT_TRUE(shown("MissionLevel1/PassedPanel"));
    EXPECT_TRUE(m.CartransformTrigger->activeSelf());
    confirm("MissionLevel1/PassedPanel");
    // The panel is closed by now, but its finished text can still be read.
    EXPECT_EQ(
        typed("MissionLevel1/PassedPanel"),
        "Hello Robo, You Have Pass the Shooting Test.Now Go Outside and Go to Sprite for Next Mission ");
    EXPECT_FALSE(shown("MissionLevel1/PassedPanel"));

    find("MissionLevel1/CarPanel").SetActive(true);  // as the car gate shows it
    step();
    confirm("MissionLevel1/CarPanel");
    EXPECT_FALSE(shown("MissionLevel1/CarPanel"));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(MissionTemplates, LevelTwoKitPanelsCloseThemselvesOrCallTheMission) {
    LevelSelectionManager::levelnumber = 2;
    GameObject& kit = place("MissionLevel2");
    auto& m = *kit.GetComponent<game::Level2Manager>();
    m.transformbtn = buttons();
    m.transformtrigger = &hidden("TornadoTrigger");
    m.RobotTrigger = &hidden("RobotTrigger");
    m.levelcomplete = &hidden("Complete");
    m.dooranim = &door();
    kit.SetActive(true);
    step();
    confirm("MissionLevel2/IntroPanel");
    EXPECT_TRUE(m.transformtrigger->activeSelf());
    EXPECT_TRUE(m.dooranim->enabled());
    // These panels are opened by hand instead of by mission progress, so the loop tests only that
    // each one types its message and that its OK closes it.
    for (const char* name : {"TornadoPanel", "DestroyedPanel", "TeleportPanel", "PlanesPanel"}) {
        const std::string panel = std::string("MissionLevel2/") + name;
        find(panel).SetActive(true);
        step();
        confirm(panel);
        EXPECT_FALSE(shown(panel));
    }
    // The whole text is compared, so new wording in the content needs the same change here.
    EXPECT_EQ(typed("MissionLevel2/PlanesPanel"),
              "Get Ready To Transform into Car and Destroy 7 Planes to Complete the Level");
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(MissionTemplates, LevelThreeKitOpensTheWayToTheTeleportFromItsPanel) {
    LevelSelectionManager::levelnumber = 3;
    GameObject& kit = place("MissionLevel3");
    auto& m = *kit.GetComponent<game::Level3Manager>();
    m.transformbtn = buttons();
    m.Footstep = &hidden("Footsteps");
    m.TelePortTrigger = &hidden("Teleport");
    m.dooranim = &door();
    kit.SetActive(true);
    step();
    // Unlike the intro panels of the first two kits, this one waits until the player enters the
    // volume.
    EXPECT_FALSE(shown("MissionLevel3/RobotsPanel"));
    walkTo({0, 1, 0});
    EXPECT_TRUE(shown("MissionLevel3/RobotsPanel"));
    confirm("MissionLevel3/RobotsPanel");
    EXPECT_FALSE(shown("MissionLevel3/RobotsPanel"));
    EXPECT_TRUE(m.Footstep->activeSelf());
    EXPECT_TRUE(m.TelePortTrigger->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

// Both pads: the warp column shows while the player is carried to the destination, then what
// waits there shows.
TEST_F(MissionTemplates, TeleportPadsCarryThePlayerUnderTheirWarp) {
    for (const char* kind : {"MissionTeleportPad", "MissionEnemyTeleportPad"}) {
        SCOPED_TRACE(kind);
        GameObject& pad = place(kind, {20, 0, 0});
        GameObject& camera = make("Camera");
        camera.AddComponent<engine::ThirdPersonCamera>();
        auto& follow = camera.AddComponent<engine::FollowCamera>();
        follow.SetEnabled(false);
        GameObject& destination = make("Destination");
        destination.transform().SetPosition({80, 1, 80});
        // Stands for whatever the level keeps for after the jump: a car trigger with one
        // component, enemies with the other.
        GameObject& reveal = hidden("Next");
        game::TeleportGate* gate = pad.GetComponent<game::TeleportGate>();
        ASSERT_NE(gate, nullptr);
        gate->Player = player;
        gate->playercamera = &camera;
        gate->Newposition = &destination;
        gate->mb = &camera.AddComponent<engine::MotionBlur>();
        // The pads differ in their follow-up component, so each is looked up and wired only if
        // present, and both receive the same hidden object to reveal.
        if (auto* a = pad.GetComponent<game::TrigerActive>()) a->cartrigger = &reveal;
        if (auto* b = pad.GetComponent<game::TrigerActive1>()) {
            b->Enemies = &reveal;
            b->sm = &follow;
            b->targett = &make("Watch");
        }
        step();
        EXPECT_FALSE(shown(std::string(kind) + "/Warp"));
        walkTo({20, 1, 0});
        EXPECT_TRUE(shown(std::string(kind) + "/Warp"));
        // A little over three seconds, by which time the player must have arrived, the warp closed
        // and the next object appeared.
        runFor(3.1);
        EXPECT_EQ(player->transform().position(), Vector3(80, 1, 80));
        EXPECT_FALSE(shown(std::string(kind) + "/Warp"));
        EXPECT_TRUE(reveal.activeSelf());
        // Set again so that the second pad meets the same kind of body as the first, whatever the
        // gate did to it.
        player->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        // The second pad is placed at the same spot, so the first has to be gone before the player
        // walks there again.
        engine::Object::Destroy(&pad);
        step();
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(MissionTemplates, TheShootingGateRaisesTheTargetsAndPutsTheFootstepsAway) {
    GameObject& gate = place("MissionShootingGate", {0, 0, 10});
    GameObject& trail = place("MissionFootsteps", {0, 0, 2});
    auto& g = *gate.GetComponent<game::ShootingboardActive>();
    g.Shootingobject = &hidden("Targets");
    g.FootStep = &trail;
    step();
    // The jump lands on the gate at z 10 without stopping at the trail at z 2, so it is the gate
    // that puts the trail away. Hiding itself as well keeps the gate from firing again.
    walkTo({0, 1, 10});
    EXPECT_TRUE(g.Shootingobject->activeSelf());
    EXPECT_FALSE(trail.activeSelf());
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

// The door stands shut until the player comes near; then its panel slides up out of the way.
TEST_F(MissionTemplates, TheDoorOpensForThePlayerAndClearsTheWay) {
    place("MissionDoor", {0, 0, 10});
    step();
    // The ray starts at z 4 and runs 10 units along z, so it ends at 14, beyond the door placed at
    // z 10.
    const Vector3 through{0, 1.2f, 4};
    EXPECT_TRUE(engine::Physics::Raycast(through, Vector3(0, 0, 1), 10.0f)) << "the panel blocks the way";
    EXPECT_FALSE(find("MissionDoor").GetComponent<engine::Animator>()->enabled());
    walkTo({0, 1, 8.5f});
    EXPECT_TRUE(find("MissionDoor").GetComponent<engine::Animator>()->enabled());
    runFor(2.5);
    EXPECT_GT(find("MissionDoor/Panel").transform().position().x, 3.0f) << "slid aside into the wall";
    // The player's sphere is centred at height 1 with radius 0.5, so it would stop a ray at height
    // 1.2 and make the open doorway look blocked. Moving the player away leaves only the door to
    // be hit.
    player->transform().SetPosition({0, 1, -40});
    step();
    EXPECT_FALSE(engine::Physics::Raycast(through, Vector3(0, 0, 1), 10.0f)) << "the doorway is clear";
    EXPECT_FALSE(engine::Physics::Raycast({0, 2.3f, 4}, Vector3(0, 0, 1), 10.0f)) << "at a robot's head too";
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(MissionTemplates, TheFinalDestinationCountsEachArrival) {
    place("MissionFinalDestination", {0, 0, 10});
    step();
    walkTo({0, 1, 10});
    // Leaving in between makes the second jump a new entry, and two entries give a count of 2.
    walkTo({0, 1, -40});
    walkTo({0, 1, 10});
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount), 2);
    EXPECT_TRUE(errorLines().empty());
}

// Two checkpoint markers fed to the chain: each reached in turn, the chain ends on the second.
TEST_F(MissionTemplates, CheckpointMarkersFeedTheCheckpointChain) {
    GameObject& first = place("MissionCheckpoint", {0, 0, 10});
    GameObject& second = place("MissionCheckpoint", {0, 0, 30});
    GameObject& chainObject = make("Chain");
    auto& chain = chainObject.AddComponent<game::CheckpointController>();
    // The order of this list is the route: the chain starts by showing the first marker and hiding
    // the second.
    chain.checkpoints = {first.GetComponent<game::Checkpoint>(), second.GetComponent<game::Checkpoint>()};
    chain.arrow = &make("Arrow").AddComponent<game::ObjectiveArrow>();
    chain.mainArrow = &make("MainArrow");
    chain.levelCompleted = &hidden("Completed");
    step();
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    walkTo({0, 1, 10});
    EXPECT_EQ(chain.CheckpointId, 1);
    EXPECT_TRUE(second.activeSelf());
    // Behind the last marker there is none left to show, so levelCompleted appears instead.
    walkTo({0, 1, 30});
    EXPECT_TRUE(chain.levelCompleted->activeSelf());
    EXPECT_EQ(lineCount("Activate"), 2);
    EXPECT_TRUE(errorLines().empty());
}

// The four people walk to the boarding helicopter and count themselves aboard; with all four the
// flyable helicopter is back.
TEST_F(MissionTemplates, TheRescuePointsPeopleBoardAndTheFlyableHelicopterReturns) {
    GameObject& point = place("MissionRescuePoint", {0, 0, 10});
    auto& r = *point.GetComponent<game::RescuePP>();
    // The people come with the template, and the boarding count of 4 below depends on how many
    // there are.
    ASSERT_EQ(r.ResPP.size(), 4u);
    // These come from the level. The goal starts hidden because it may appear only once everybody
    // is aboard.
    r.HeliOrg = &make("Helicopter");
    r.flycontrolls = &make("FlyControls");
    r.flar = &make("Flare");
    r.Destination = &hidden("Goal");
    r.transformbtn = &make("TransformButton");
    step();
    EXPECT_FALSE(shown("MissionRescuePoint/BoardingHeli"));
    walkTo({0, 1, 10});
    EXPECT_TRUE(shown("MissionRescuePoint/BoardingHeli"));
    EXPECT_FALSE(r.HeliOrg->activeSelf());
    // The animators are asked a step after the player's arrival, when the change to walking has
    // taken effect.
    step();
    for (const auto& person : r.ResPP)
        EXPECT_TRUE(person->GetComponent<engine::Animator>()->IsInState("Walk"));
    // Sixteen seconds have to cover the walk of the slowest of the four.
    runFor(16);
    // The count is static, shared by the four people and not kept by this rescue point.
    EXPECT_EQ(game::PlayerEnter::count, 4);
    for (const auto& person : r.ResPP) EXPECT_FALSE(person->activeSelf()) << "aboard";
    EXPECT_TRUE(r.HeliOrg->activeSelf());
    EXPECT_FALSE(shown("MissionRescuePoint/BoardingHeli"));
    EXPECT_TRUE(r.flycontrolls->activeSelf());
    EXPECT_TRUE(r.Destination->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
