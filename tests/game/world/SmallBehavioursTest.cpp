/*
 * Drives small one-purpose components through a test engine, one frame or a stretch of time at a
 * time, and checks what they leave behind: objects gone, moved or shown, text changed, errors
 * logged. A component does its start-up work in a frame, so tests add it, set its fields and then
 * step before looking. Components that lack something they need are expected to log one error line
 * each, which the tests count.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/world/BasicController.h"
#include "game/world/DeadTime1.h"
#include "game/world/DestroyByTime.h"
#include "game/world/FPS.h"
#include "game/world/Mover.h"
#include "game/world/ShowTogether.h"
#include "game/world/playerscript.h"
#include "game/world/rotate.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;

// Adds a way to see whether an object still lives, by asking the engine afresh and not through a
// reference that may have gone stale.
class SmallBehavioursTest : public testing_support::GameTest {
  protected:
    // Returns 0 once an object has been removed, and more than 1 if several share the name.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& g : engine_->objects())
            if (g->name == name) ++n;
        return n;
    }
};

TEST_F(SmallBehavioursTest, DestroyByTimeGoesInTheFirstFrameAfterItsLifeAndRestartsWhenReEnabled) {
    step();
    auto& timer = make("Spark").AddComponent<game::DestroyByTime>();
    timer.lifeTime = 2.0f;
    runFor(1.0);
    // Off and on with no frame between, so the restart must come from enabling itself. Three
    // seconds will then have passed since the object was made, and a life of 2 that had not
    // restarted would be over.
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    runFor(2.0);
    EXPECT_EQ(count("Spark"), 1) << "exactly its life after being enabled again";
    step();
    EXPECT_EQ(count("Spark"), 0);
}

TEST_F(SmallBehavioursTest, DeadTime1GoesAfterThreeSecondsByDefault) {
    // No life is set here, so the three seconds are the component's own.
    make("Debris").AddComponent<game::DeadTime1>();
    step();
    runFor(2.98);
    EXPECT_EQ(count("Debris"), 1);
    step();
    EXPECT_EQ(count("Debris"), 0);
}

TEST_F(SmallBehavioursTest, RotateTurnsByItsVectorEveryFrameWhateverTheFrameTime) {
    GameObject& fan = make("Fan");
    // A quarter turn about y takes forward from +z to +x, and a second one to -z. The second frame
    // is ten times as long yet must turn it just as far.
    fan.AddComponent<game::rotate>().vector = {0, 90, 0};
    step(0.01);
    EXPECT_NEAR(fan.transform().forward().x, 1.0f, 1e-5f);
    step(0.1);
    EXPECT_NEAR(fan.transform().forward().z, -1.0f, 1e-5f);
}

TEST_F(SmallBehavioursTest, MoverLaunchesAlongForwardOnceAndNeedsABody) {
    GameObject& bolt = make("Bolt");
    // Turned to face +x, so a launch along the world's z axis would be caught.
    bolt.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto& body = bolt.AddComponent<engine::Rigidbody>();
    // Without gravity the launch speed is the only thing that moves the body.
    body.SetUseGravity(false);
    bolt.AddComponent<game::Mover>().speed = 12.0f;
    step();
    EXPECT_NEAR(body.velocity().x, 12.0f, 1e-4f);
    runFor(1.0);
    // The tolerance is about 0.02 seconds of travel at speed 12, which leaves room for the frame
    // in which it was launched.
    EXPECT_NEAR(bolt.transform().position().x, 12.0f, 0.25f);

    // With no body there is nothing to launch, and that must cost one error line. The bolt above
    // has logged none, or the count would be higher.
    make("Bare").AddComponent<game::Mover>().speed = 1.0f;
    step();
    EXPECT_EQ(errorLines().size(), 1u);
}

TEST_F(SmallBehavioursTest, FPSColoursItsCount) {
    GameObject& label = make("Label");
    auto& text = label.AddComponent<engine::Text>();
    auto& fps = label.AddComponent<game::FPS>();
    step();
    EXPECT_EQ(engine::Application::targetFrameRate(), 1000);
    struct Case {
        int frames;
        engine::Color colour;
    };
    // The cases sit on both sides of each limit: 29 is red, 30 to 50 yellow and 51 green.
    // UpdateFPS is called directly, so no interval has to pass.
    for (const Case& c : {Case{29, engine::Color::red()}, Case{30, engine::Color::yellow()},
                          Case{50, engine::Color::yellow()}, Case{51, engine::Color::green()}}) {
        SCOPED_TRACE(c.frames);
        fps.frames = c.frames;
        fps.UpdateFPS();
        EXPECT_EQ(text.text, "FPS: " + std::to_string(c.frames));
        EXPECT_EQ(text.color, c.colour);
        // The count starts again after each reading; otherwise it would grow into a running total.
        EXPECT_EQ(fps.frames, 0);
    }
}

TEST_F(SmallBehavioursTest, FPSReadsFramesPerSecondEachInterval) {
    auto& text = make("Label").AddComponent<engine::Text>();
    text.gameObject().AddComponent<game::FPS>();
    // One frame of 0.05 before the second begins, then 20 more within it, makes 21. The next
    // second holds just its own 20, which is under 30 and so red.
    step(0.05);
    runFor(1.0, 0.05);
    EXPECT_EQ(text.text, "FPS: 21") << "the first count takes in the frame it started in";
    runFor(1.0, 0.05);
    EXPECT_EQ(text.text, "FPS: 20");
    EXPECT_EQ(text.color, engine::Color::red());
}

TEST_F(SmallBehavioursTest, BasicControllerMovesAUnitPerFramePerKey) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        Vector3 moved;
    };
    auto& input = engine().system<engine::InputSystem>();
    GameObject& probe = make("Probe");
    probe.AddComponent<game::BasicController>();
    // A moves towards +x and D towards -x. Opposite keys cancel, and keys on different axes each
    // add a full unit, so W, Q and A together give (1, 1, 1) with no scaling to unit length.
    for (const Case& c :
         {Case{{KeyCode::W}, {0, 0, 1}}, Case{{KeyCode::S}, {0, 0, -1}}, Case{{KeyCode::A}, {1, 0, 0}},
          Case{{KeyCode::D}, {-1, 0, 0}}, Case{{KeyCode::Q}, {0, 1, 0}}, Case{{KeyCode::E}, {0, -1, 0}},
          Case{{KeyCode::A, KeyCode::D}, {0, 0, 0}}, Case{{KeyCode::W, KeyCode::Q, KeyCode::A}, {1, 1, 1}}}) {
        probe.transform().SetPosition({0, 0, 0});
        for (KeyCode key : c.keys) input.setKey(key, true);
        step();
        EXPECT_EQ(probe.transform().position(), c.moved);
        for (KeyCode key : c.keys) input.setKey(key, false);
        // A frame with the keys up, so that the next case starts with none held; the position is
        // put back at the top of the loop.
        step();
    }
}

TEST_F(SmallBehavioursTest, PlayerscriptKeepsTheAgentOnAndNeedsOne) {
    GameObject& walker = make("Walker");
    auto& agent = walker.AddComponent<engine::NavigationAgent>();
    walker.AddComponent<game::playerscript>();
    // Switched off from outside; one frame must be enough for the script to switch it on again.
    agent.SetEnabled(false);
    step();
    EXPECT_TRUE(agent.enabled());

    make("Lonely").AddComponent<game::playerscript>();
    step();
    EXPECT_EQ(errorLines().size(), 1u);
}

// A gate reveals one object; the panel and the button shown with it come up too, in order, and a
// missing one stops the rest with one error line.
TEST_F(SmallBehavioursTest, ShowTogetherBringsItsObjectsUpWhenItsObjectIsShown) {
    GameObject& step1 = make("Objective");
    // Hidden before the component is added, so that its showing happens later, with the list
    // filled in.
    step1.SetActive(false);
    auto& together = step1.AddComponent<game::ShowTogether>();
    GameObject& panel = make("Panel");
    GameObject& button = make("Button");
    GameObject& after = make("After");
    for (GameObject* go : {&panel, &button, &after}) go->SetActive(false);
    together.objects = {engine::Ref<GameObject>(&panel), engine::Ref<GameObject>(&button)};
    step();
    EXPECT_FALSE(panel.activeSelf()) << "nothing while its object stays hidden";

    // No step follows: the others must come up within this call.
    step1.SetActive(true);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(button.activeSelf());

    step1.SetActive(false);
    EXPECT_TRUE(panel.activeSelf()) << "hiding it hides nothing else";

    // The panel is hidden again so that its return can be seen. The empty reference stands between
    // it and After, which shows that objects before the gap come up and those behind it do not.
    panel.SetActive(false);
    together.objects = {engine::Ref<GameObject>(&panel), engine::Ref<GameObject>(),
                        engine::Ref<GameObject>(&after)};
    step1.SetActive(true);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(after.activeSelf());
    EXPECT_EQ(errorLines().size(), 1u);
}

}  // namespace
