/*
 * Drives a robot-to-tornado handover purely by switching the tornado object on and off. The
 * fixture wires the form to the robot, the view and the buttons while the tornado is inactive, so
 * a test can still alter that wiring first. Activation is then the step under test, and the checks
 * read the result from the robot, the view and the error lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/forms/TornadoForm.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A robot, the view and a tornado waiting to be put in play.
class TornadoFormTest : public testing_support::GameTest {
  protected:
    TornadoFormTest() {
        GameObject& robotObject = make("Robot");
        // A spot away from the origin, so the position check after activation shows that the
        // tornado really came here.
        robotObject.transform().SetPosition({4, 0, 2});
        robotObject.AddComponent<engine::CharacterController>();
        robot = &robotObject.AddComponent<engine::ThirdPersonController>();
        view = &make("View").AddComponent<engine::ThirdPersonCamera>();
        view->target = engine::Ref<engine::Transform>(&robotObject.transform());
        buttons = &make("Buttons");
        buttons->SetActive(false);
        tornado = &make("Tornado");
        // Inactive before the form is added, so its references are set by the time a test
        // activates it.
        tornado->SetActive(false);
        tornado->AddComponent<engine::CharacterController>();
        tornado->AddComponent<engine::Rigidbody>().SetUseGravity(false);
        tornado->AddComponent<engine::ThirdPersonController>();
        auto& form = tornado->AddComponent<game::TornadoForm>();
        form.robot = engine::Ref<engine::ThirdPersonController>(robot);
        form.view = engine::Ref<engine::ThirdPersonCamera>(view);
        form.buttons = engine::Ref<GameObject>(buttons);
    }
    engine::ThirdPersonController* robot = nullptr;
    engine::ThirdPersonCamera* view = nullptr;
    GameObject* buttons = nullptr;
    GameObject* tornado = nullptr;
};

TEST_F(TornadoFormTest, ShownItTakesOverAtTheRobotAndHiddenItHandsBack) {
    tornado->SetActive(true);
    EXPECT_EQ(tornado->transform().position(), Vector3(4, 0, 2));
    EXPECT_FALSE(robot->enabled());
    EXPECT_EQ(view->target.get(), &tornado->transform());

    // Moved while in play, so the robot ending at x = 10 instead of its old x = 4 proves the
    // position is carried back.
    tornado->transform().SetPosition({10, 0, 2});
    tornado->SetActive(false);
    EXPECT_TRUE(robot->enabled());
    EXPECT_EQ(view->target.get(), &robot->transform());
    EXPECT_EQ(robot->transform().position(), Vector3(10, 0, 2)) << "the robot stands where the tornado went";
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(TornadoFormTest, WithoutTheRobotItStopsWithOneErrorLine) {
    // Cleared before activation, so the form meets the null reference as it is switched on.
    tornado->GetComponent<game::TornadoForm>()->robot = nullptr;
    tornado->SetActive(true);
    // ASSERT rather than EXPECT, because the next line indexes the first entry.
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("TornadoForm"), std::string::npos) << errorLines()[0];
    EXPECT_EQ(view->target.get(), &robot->transform()) << "the view stays with the robot";
}

}  // namespace
