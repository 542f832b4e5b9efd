#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/core/Object.h"
#include "tests/platform/character/CharacterScene.h"

namespace charactertest {
namespace {

using engine::ThirdPersonController;

TEST_F(CharacterScene, WalksAlongTheCameraHeadingAndTurnsToFaceTheWay) {
    ThirdPersonController& c = robot();
    GameObject& camera = make("Camera");
    camera.transform().SetEulerAngles({20, 90, 0});  // looking down a little, toward +x
    c.cameraTransform = engine::Ref<engine::Transform>(&camera.transform());

    input().setAxis("Vertical", 1.0f);
    runFor(0.5);
    const Vector3 forwardWalk = c.transform().position();
    EXPECT_NEAR(forwardWalk.x, c.walkSpeed * 0.5f, 0.3f);
    EXPECT_NEAR(forwardWalk.z, 0.0f, 0.05f);
    EXPECT_GT(c.transform().forward().x, 0.95f);
    EXPECT_NEAR(forwardWalk.y, 1.08f, 0.05f) << "the camera's tilt must not push it into or off the ground";

    // Stick right while the camera looks along +x is the camera's right: -z.
    input().setAxis("Vertical", 0.0f);
    input().setAxis("Horizontal", 1.0f);
    runFor(0.5);
    EXPECT_LT(c.transform().position().z, forwardWalk.z - 1.5f);
    EXPECT_NEAR(c.transform().position().x, forwardWalk.x, 0.05f);
}

TEST_F(CharacterScene, JumpsToItsJumpHeightFromTheGroundOnly) {
    ThirdPersonController& c = robot();
    runFor(0.2);
    ASSERT_TRUE(c.isGrounded());
    const float standing = c.transform().position().y;

    c.Jump();
    step();
    EXPECT_FALSE(c.isGrounded());
    float peak = standing;
    for (int i = 0; i < 60; ++i) {
        if (i == 5) c.Jump();  // in the air: ignored
        step();
        peak = std::max(peak, c.transform().position().y);
    }
    EXPECT_NEAR(peak - standing, c.jumpHeight, 0.15f);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(c.transform().position().y, standing, 0.02f);

    input().tapKey(engine::KeyCode::Space);  // the "Jump" button
    step();
    EXPECT_GT(c.transform().position().y, standing + 0.05f);
}

TEST_F(CharacterScene, HealthSetFromOutsideEndsInOneDeathThatStopsWalking) {
    ThirdPersonController& c = robot();
    int deaths = 0;
    c.died.Subscribe([&] { ++deaths; });
    c.maxHealth = 100;
    c.currentHealth = 10;
    c.currentHealth -= 5;
    step();
    EXPECT_FALSE(c.isDead());
    EXPECT_EQ(deaths, 0);

    c.currentHealth -= 5;
    step();
    step();
    EXPECT_TRUE(c.isDead());
    EXPECT_EQ(deaths, 1);

    input().setAxis("Vertical", 1.0f);
    runFor(0.3);
    EXPECT_NEAR(c.transform().position().z, 0.0f, 0.01f);

    c.TakeDamage(-500);  // healing stops at maximum health and brings it back
    EXPECT_FLOAT_EQ(c.currentHealth, 100.0f);
    EXPECT_FALSE(c.isDead());
}

TEST_F(CharacterScene, FeedsItsAnimatorSpeedAndGrounded) {
    ThirdPersonController& c = robot();
    auto& animator = c.gameObject().AddComponent<engine::Animator>();
    c.animator = engine::Ref<engine::Animator>(&animator);
    c.speedParameter = "Speed";
    c.groundedParameter = "Grounded";
    input().setAxis("Vertical", 1.0f);
    runFor(0.3);
    EXPECT_NEAR(animator.GetFloat("Speed"), c.walkSpeed, 0.2f);
    EXPECT_TRUE(animator.GetBool("Grounded"));
}

TEST_F(CharacterScene, AimingFlagHoldsFromAimOnUntilAimOff) {
    ThirdPersonController& c = robot();
    ThirdPersonController& other = make("Other").AddComponent<ThirdPersonController>();
    EXPECT_FALSE(ThirdPersonController::aiming);
    c.AimOn();
    EXPECT_TRUE(ThirdPersonController::aiming);
    runFor(0.5);
    EXPECT_TRUE(ThirdPersonController::aiming);
    EXPECT_TRUE(c.CallMethod("AimOff"));
    EXPECT_FALSE(ThirdPersonController::aiming);
    c.ToggleAim();
    EXPECT_TRUE(ThirdPersonController::aiming);

    // A controller that is not aiming leaves the flag alone when it goes; the aiming one clears it.
    engine::Object::Destroy(&other.gameObject());
    step();
    EXPECT_TRUE(ThirdPersonController::aiming);
    engine::Object::Destroy(&c.gameObject());
    step();
    EXPECT_FALSE(ThirdPersonController::aiming);
}

TEST_F(CharacterScene, CameraOrbitsBehindAndMovesInForTheAimView) {
    ThirdPersonController& c = robot();
    GameObject& cameraObject = make("Camera");
    auto& camera = cameraObject.AddComponent<engine::ThirdPersonCamera>();
    camera.target = engine::Ref<engine::Transform>(&c.transform());
    step();
    const Vector3 robotAt = c.transform().position();
    const float normal = Vector3::Distance(cameraObject.transform().position(), robotAt);
    EXPECT_LT(cameraObject.transform().position().z, robotAt.z - 2.0f);
    EXPECT_GT(cameraObject.transform().forward().z, 0.8f);

    c.AimOn();
    step();
    EXPECT_LT(Vector3::Distance(cameraObject.transform().position(), robotAt), normal - 1.0f);

    // The look axis turns the orbit; the robot's walk follows the camera it turned.
    c.AimOff();
    c.cameraTransform = engine::Ref<engine::Transform>(&cameraObject.transform());
    input().setAxis("Mouse X", 30.0f);  // 90 degrees at the default sensitivity
    step();
    input().setAxis("Mouse X", 0.0f);
    EXPECT_NEAR(camera.yaw(), 90.0f, 0.01f);
    input().setAxis("Vertical", 1.0f);
    runFor(0.5);
    EXPECT_GT(c.transform().position().x, robotAt.x + 1.5f);

    // Switched off it stays put while the robot walks on.
    camera.SetEnabled(false);
    const Vector3 parked = cameraObject.transform().position();
    runFor(0.3);
    EXPECT_EQ(cameraObject.transform().position(), parked);
}

}  // namespace
}  // namespace charactertest
