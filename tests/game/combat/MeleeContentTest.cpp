/*
 * Makes the shipped melee templates in an empty scene and plays them against the real components:
 * a ball through a pane, a tornado over a crate and a pillar, and the robot model under a
 * controller. The templates' own parts, states and events are what is under test, so the wiring a
 * level would add is done by hand. Errors are gathered into one string, which must be empty at the
 * end of each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/combat/PlayerController.h"
#include "game/combat/PullableObjectMove.h"
#include "game/combat/pull_obj.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/MeshRenderer.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

// The shipped templates, made in an empty scene.
class MeleeContentTest : public testing_support::GameTest {
  protected:
    MeleeContentTest() : GameTest(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR}) {}
    GameObject& copy(const std::string& name, Vector3 at, Quaternion rotation = Quaternion::identity()) {
        std::string error;
        engine::Template* t = engine().system<engine::SceneManager>().assets().findTemplate(name, error);
        EXPECT_NE(t, nullptr) << error;
        return engine::Object::Instantiate(*t, at, rotation);
    }
    std::string errors() const {
        std::string out;
        for (const auto& line : errorLines()) out += line + "\n";
        return out;
    }
};

TEST_F(MeleeContentTest, TheBallThrownThroughThePaneLeavesItsFrameAndShardsAndAGlassSound) {
    GameObject& pane = copy("GlassPane", {0, 0, 0}, Quaternion::Euler(0, 90, 0));
    GameObject& ball = copy("GlassBall", {-3, 1.3f, 0});
    ball.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    ball.GetComponent<engine::Rigidbody>()->SetVelocity({9, 0, 0});
    Ref<GameObject> watched(&pane);
    GameObject* broken = nullptr;
    // At 9 units per second the 3 units take about 0.33 s, or 17 frames of 0.02 s; 50 frames leave
    // room. The loop stops in the breaking frame, because the sound must still be playing when it
    // is checked.
    for (int frame = 0; frame < 50 && !broken; ++frame) {
        step();
        broken = GameObject::Find("GlassPaneBroken");
    }
    ASSERT_NE(broken, nullptr) << "the pane broke";
    Ref<GameObject> shards(broken);
    EXPECT_FALSE(watched);
    int count = 0;
    for (engine::Transform* child : shards->transform().children()) {
        // The frame is part of the broken version but no shard, so it is not counted and needs no
        // body.
        if (child->gameObject().name == "Frame") continue;
        ++count;
        EXPECT_NE(child->GetComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_NE(child->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_FLOAT_EQ(child->GetComponent<engine::Rigidbody>()->mass(), 0.5f);
    }
    EXPECT_GE(count, 8);
    EXPECT_LE(count, 12);
    GameObject* sound = GameObject::Find("GlassBreakSound");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->GetComponent<engine::AudioSource>()->isPlaying());
    runFor(5);
    EXPECT_TRUE(shards) << "the broken pane stays";
    EXPECT_EQ(GameObject::Find("GlassBreakSound"), nullptr);
    EXPECT_GT(ball.transform().position().x, 0.5f) << "through";
    EXPECT_EQ(errors(), "");
}

TEST_F(MeleeContentTest, TheTornadoTakesTheCrateAndThePillarAndEachCounts) {
    copy("PullBox", {2, 0.63f, 0});
    copy("PullPillar", {-2, 2, 0});
    GameObject& tornado = make("Tornado");
    tornado.SetTag(game::Tags::Tornado);
    // The tornado spends its first step 30 units away, well outside its radius of 4. Moving it to
    // the origin then brings the crate and the pillar, 2 units to either side, into the trigger as
    // new arrivals.
    tornado.transform().SetPosition({0, 0, -30});
    tornado.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& volume = tornado.AddComponent<engine::SphereCollider>();
    volume.SetRadius(4);
    volume.SetIsTrigger(true);
    tornado.AddComponent<game::PullableObjectMove>().pullspeed = 4;
    GameObject& funnel = make("Funnel", &tornado.transform());
    // Pulled objects are hung under this grandchild of the tornado, so its child count tells how
    // many are held.
    engine::Transform& attach = make("Attach", &funnel.transform()).transform();
    step();
    tornado.transform().SetPosition({0, 1, 0});
    runFor(0.5);
    EXPECT_EQ(game::pull_obj::countbox, 1);
    EXPECT_EQ(game::pull_obj::count, 1);
    EXPECT_EQ(attach.childCount(), 2);
    runFor(10);
    EXPECT_EQ(attach.childCount(), 0) << "both gone 10 s on";
    EXPECT_EQ(errors(), "");
}

// The robot as the level wires it: the body that walks with the jump effect as its first child, the
// model below whose animator's events call the body's behaviours.
TEST_F(MeleeContentTest, TheRobotsModelPlaysEachMeleeStateAndItsJumpShowsTheEffect) {
    GameObject& robot = make("Robot");
    robot.AddComponent<engine::CharacterController>();
    // Made before the model, because the controller takes the robot's first child as the effect.
    GameObject& effect = make("JumpEffect", &robot.transform());
    GameObject& model = copy("PlayerRobot", {0, 0, 0});
    model.transform().SetParent(&robot.transform(), false);
    auto* animator = model.GetComponent<engine::Animator>();
    animator->eventReceiver = Ref<GameObject>(&robot);
    auto& controller = robot.AddComponent<game::PlayerController>();
    controller.Spark = Ref<GameObject>(&make("Spark"));
    engine::Transform* armR = model.transform().Find("Torso/ArmJointR");
    ASSERT_NE(armR, nullptr);
    step();
    EXPECT_FALSE(effect.activeSelf());
    const Quaternion rest = armR->localRotation();
    struct Case {
        const char* parameter;
        const char* state;
    } const cases[] = {{"Punch1", "Punch1"}, {"Punch2", "Punch2"}, {"Punch3", "Punch3"}, {"GetHit", "Hit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        ASSERT_TRUE(animator->IsInState("Idle"));
        // Nothing but the bool is set, so the states come from the template's own transitions.
        // Clearing it lets the state run out to Idle within 0.8 s, which the next case requires.
        animator->SetBool(c.parameter, true);
        runFor(0.1);
        EXPECT_TRUE(animator->IsInState(c.state));
        EXPECT_GT(Quaternion::Angle(armR->localRotation(), rest), 10.0f) << "the arm moves";
        animator->SetBool(c.parameter, false);
        runFor(0.8);
        EXPECT_TRUE(animator->IsInState("Idle"));
    }
    auto& input = engine().system<engine::InputSystem>();
    input.setKey(engine::KeyCode::Space, true);
    step();
    input.setKey(engine::KeyCode::Space, false);
    // This ends 0.02 + 0.06 = 0.08 s after the press, by when the jump's event must have fired.
    // The controller hides the effect while the key is held, so it is the event that makes it
    // visible.
    runFor(0.06);
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_TRUE(effect.activeSelf()) << "the jump's event shows the effect";
    runFor(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // The axis reaches the animator as Vspeed through the controller, while Speed is set by the
    // test because nothing here walks the robot.
    input.setAxis("Vertical", 1);
    animator->SetFloat("Speed", 3);
    runFor(0.3);
    EXPECT_TRUE(animator->IsInState("Walk")) << "walking still works";
    EXPECT_FLOAT_EQ(animator->GetFloat("Vspeed"), 1);
    EXPECT_EQ(errors(), "");
}

}  // namespace
