/*
 * Drives a follow camera frame by frame and checks where it stands, where it looks and which input
 * turns it. The fixture builds the robot first, then the camera, and runs a frame so that each
 * test starts from a settled view. Walls put behind the robot show how the camera moves in and
 * back out; scripted axes, keys and touches show what changes its yaw and pitch. Time scale and
 * screen size are global, so the tests that change them set them back.
 */
#include <gtest/gtest.h>

#include "platform/character/ThirdPersonCamera.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/character/CharacterScene.h"

namespace charactertest {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::ThirdPersonCamera;
using engine::ThirdPersonController;

// The robot on flat ground with a camera following it: 4 m behind, 1.5 m up, looking at its chest.
class ThirdPersonCameraTest : public CharacterScene {
  protected:
    void SetUp() override {
        CharacterScene::SetUp();
        character = &robot();
        GameObject& cameraObject = make("Camera");
        camera = &cameraObject.AddComponent<ThirdPersonCamera>();
        camera->target = engine::Ref<engine::Transform>(&character->transform());
        step();
    }
    engine::Transform& view() { return camera->transform(); }
    Vector3 pivot() { return character->transform().position() + camera->lookAtOffset; }
    // How squarely the camera looks at the robot's chest: 1 is dead on.
    float aimAtPivot() { return Vector3::Dot(view().forward(), (pivot() - view().position()).normalized()); }

    ThirdPersonController* character = nullptr;
    ThirdPersonCamera* camera = nullptr;
};

TEST_F(ThirdPersonCameraTest, ComesInFrontOfAWallAtOnceAndEasesBackOutOnceItIsGone) {
    // The resting place with nothing in the way; the later checks measure the camera's return
    // against it.
    const Vector3 free = view().position();
    ASSERT_LT(free.z, -3.5f);

    GameObject& wall = make("Wall");  // its face 1.9 m behind the robot, between it and the camera
    wall.transform().SetPosition({0, 2, -2});
    wall.AddComponent<engine::BoxCollider>().SetSize({10, 10, 0.2f});
    step();
    // The wall's near face is at -2 + 0.1 = -1.9, and the camera must stay collisionRadius in
    // front of that.
    EXPECT_GE(view().position().z, -1.9f + camera->collisionRadius - 1e-3f) << "the camera's room is kept";
    EXPECT_LT(view().position().z, -1.5f) << "right in front of the wall, not pulled further";
    EXPECT_GT(aimAtPivot(), 0.999f);

    wall.SetActive(false);
    step();
    const float firstFrame = view().position().z;
    EXPECT_LT(firstFrame, -1.7f) << "moving back out";
    EXPECT_GT(firstFrame, free.z + 0.5f) << "eased, not snapped";
    runFor(1.5);
    EXPECT_LT(Vector3::Distance(view().position(), free), 0.01f);

    // With no room asked for, nothing holds it back.
    wall.SetActive(true);
    camera->collisionRadius = 0.0f;
    step();
    EXPECT_LT(Vector3::Distance(view().position(), free), 0.01f);
}

TEST_F(ThirdPersonCameraTest, WithAWallAtItsBackItLooksDownOverTheCharacterNotFromInsideIt) {
    camera->height = 3.0f;            // the boom starts 1.5 m over the looked-at point
    GameObject& wall = make("Wall");  // right behind the robot's back
    // The near face is at -0.7 + 0.1 = -0.6, which leaves hardly any length behind the robot, so
    // only height can keep the camera out of its body.
    wall.transform().SetPosition({0, 2, -0.7f});
    wall.AddComponent<engine::BoxCollider>().SetSize({10, 10, 0.2f});
    step();
    const Vector3 at = view().position();
    EXPECT_GT(at.y, pivot().y + 1.2f) << "above the character's head";
    EXPECT_GE(at.z, -0.6f + camera->collisionRadius - 1e-3f) << "still in front of the wall";
    EXPECT_GT(aimAtPivot(), 0.999f);
}

TEST_F(ThirdPersonCameraTest, HoldsStillWhileTimeStands) {
    const Vector3 position = view().position();
    const engine::Quaternion rotation = view().rotation();
    engine::Time::SetTimeScale(0.0f);
    // The character moves 3 m and the mouse is pushed while time stands. Neither may reach the
    // camera, hence the comparisons without a tolerance.
    character->transform().SetPosition(character->transform().position() + Vector3(3, 0, 0));
    input().setAxis("Mouse X", 50.0f);
    runFor(0.3);
    EXPECT_EQ(view().position(), position);
    EXPECT_EQ(view().rotation(), rotation);
    EXPECT_EQ(camera->yaw(), 0.0f);

    // Released before time runs again, or the next frame would turn the view and spoil the check
    // on x.
    input().setAxis("Mouse X", 0.0f);
    engine::Time::SetTimeScale(1.0f);
    step();
    EXPECT_NEAR(view().position().x, position.x + 3, 0.05f) << "following again";
}

TEST_F(ThirdPersonCameraTest, AsksForTheMouseAndTurnsWithItOnlyWhileItIsCaptured) {
    EXPECT_TRUE(input().cursorLockWanted());
    EXPECT_TRUE(Input::cursorLocked());

    input().setKey(KeyCode::LeftAlt, true);  // the player reaches for the HUD
    step();
    input().setAxis("Mouse X", 60.0f);
    step();
    EXPECT_EQ(camera->yaw(), 0.0f) << "a free pointer does not swing the view";
    // The axis is still at 60, so the first frame with the pointer captured again makes the whole
    // turn: 600 * 0.15 = 90 degrees.
    input().setKey(KeyCode::LeftAlt, false);
    step();
    EXPECT_NEAR(camera->yaw(), 90.0f, 0.01f) << "600 pixels at 0.15 degrees a pixel";

    input().setAxis("Mouse X", 0.0f);
    // Pushing Mouse Y up lowers the pitch, so the limit reached is minPitch.
    input().setAxis("Mouse Y", 1000.0f);  // far past the pitch clamp
    step();
    EXPECT_EQ(camera->pitch(), camera->minPitch);
    input().setAxis("Mouse Y", 0.0f);

    // Switching the camera off withdraws its request for the cursor at once; a running camera with
    // captureMouse off must not hold one either.
    camera->SetEnabled(false);
    EXPECT_FALSE(input().cursorLockWanted());
    camera->SetEnabled(true);
    camera->captureMouse = false;
    step();
    EXPECT_FALSE(input().cursorLockWanted());
}

TEST_F(ThirdPersonCameraTest, AFingerDraggedWhereNoUiElementIsTurnsItOneOnAButtonDoesNot) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    engine::Screen::SetSize(1280, 720);
    GameObject& canvas = make("Canvas");
    // One canvas unit is one pixel here, so the button covers x and y from 0 to 200 and can be
    // compared directly with touch positions.
    canvas.AddComponent<engine::Canvas>().scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    GameObject& button = make("Jump", &canvas.transform());
    engine::RectTransform& rect = engine::RectTransform::of(button);
    rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vector2(0, 0);
    rect.sizeDelta = {200, 200};  // the lower-left corner
    button.AddComponent<engine::Image>();

    input().setTouch(1, {100, 100});  // on the button
    input().setTouch(2, {800, 400});  // on the open view
    step();
    // A drag of 300 pixels over the open view that still must not turn the camera: where a finger
    // first lands decides whose it is.
    input().setTouch(1, {400, 100});  // dragged off the button: still the button's
    step();
    EXPECT_EQ(camera->yaw(), 0.0f);
    input().setTouch(2, {850, 400});
    step();
    EXPECT_NEAR(camera->yaw(), 50 * camera->dragSensitivity, 1e-3f);
    input().liftTouch(1);
    step();

    // Lifted while time stands, a finger is forgotten: put down again on the button it is the UI's.
    engine::Time::SetTimeScale(0.0f);
    input().liftTouch(2);
    step();
    engine::Time::SetTimeScale(1.0f);
    step();
    const float yaw = camera->yaw();
    input().setTouch(2, {100, 100});
    step();
    // A camera that still held finger 2 as its own from before would turn by this drag of 200
    // pixels.
    input().setTouch(2, {300, 100});
    step();
    EXPECT_EQ(camera->yaw(), yaw);
    input().liftTouch(2);
    step();
    engine::Screen::SetSize(width, height);
}

}  // namespace
}  // namespace charactertest
