/*
 * Walks, jumps, hurts and aims a character on flat ground and checks its position, facing and
 * state after a given run of frames. Input goes in through axes and keys or by direct calls, and
 * the walk follows the heading of the camera transform the character is given. Tests with a table
 * of cases rebuild the robot for each one and let a frame pass, so that the destroyed robot is
 * gone before its name is used again. The aiming flag is static and shared by the controllers,
 * which matters when one of them is destroyed.
 */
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
    // The robot starts at x 0, so half a second at full stick covers half the walk speed in
    // metres; the tolerance leaves room for getting under way.
    EXPECT_NEAR(forwardWalk.x, c.walkSpeed * 0.5f, 0.3f);
    EXPECT_NEAR(forwardWalk.z, 0.0f, 0.05f);
    EXPECT_GT(c.transform().forward().x, 0.95f);
    EXPECT_NEAR(forwardWalk.y, 1.08f, 0.05f) << "the camera's tilt must not push it into or off the ground";

    // Stick right while the camera looks along +x is the camera's right: -z.
    input().setAxis("Vertical", 0.0f);
    input().setAxis("Horizontal", 1.0f);
    runFor(0.5);
    EXPECT_LT(c.transform().position().z, forwardWalk.z - 1.5f);
    // An unchanged x shows that the earlier walk along +x ends with the stick and does not drift
    // on.
    EXPECT_NEAR(c.transform().position().x, forwardWalk.x, 0.05f);
}

TEST_F(CharacterScene, FacesTheWayItWalksWhicheverWayTheCameraLooks) {
    struct Case {
        float cameraYaw;
        float horizontal, vertical;
        Vector3 travel;  // world direction the walk must go
    };
    // 1 / sqrt(2), the size of each part of a unit vector at 45 degrees.
    const float s = 0.70710678f;
    // Travel is the stick turned by the camera's yaw. In the last case yaw -90 looks along -x and
    // has +z on its right, so stick (1, 1) becomes (-s, 0, s).
    const Case cases[] = {
        {0, 0, 1, {0, 0, 1}},    // away from the camera: its back is what the camera sees
        {0, 0, -1, {0, 0, -1}},  // toward the camera: its front is
        {0, 1, 0, {1, 0, 0}},    {0, -1, 0, {-1, 0, 0}}, {90, 0, 1, {1, 0, 0}},
        {180, 0, 1, {0, 0, -1}}, {0, 1, 1, {s, 0, s}},   {-90, 1, 1, {-s, 0, s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "camera yaw " << c.cameraYaw << " stick " << c.horizontal << "," << c.vertical);
        // Destroyed objects go at the end of the frame, hence the step before new ones take the
        // same names; otherwise Find could return an old one.
        engine::Object::Destroy(GameObject::Find("Robot"));
        engine::Object::Destroy(GameObject::Find("Camera"));
        step();
        ThirdPersonController& robot = this->robot();
        GameObject& camera = make("Camera");
        camera.transform().SetEulerAngles({15, c.cameraYaw, 0});
        robot.cameraTransform = engine::Ref<engine::Transform>(&camera.transform());
        input().setAxis("Horizontal", c.horizontal);
        input().setAxis("Vertical", c.vertical);
        runFor(0.5);
        const Vector3 moved = robot.velocity().normalized();
        // A dot product of unit vectors above 0.99 allows an error of about 8 degrees.
        EXPECT_GT(Vector3::Dot(moved, c.travel), 0.99f);
        EXPECT_GT(Vector3::Dot(robot.transform().forward(), c.travel), 0.99f) << "it faces where it goes";
        input().setAxis("Horizontal", 0);
        input().setAxis("Vertical", 0);
    }
}

TEST_F(CharacterScene, AJumpOnTheRunClearsAKerbTooHighToStepOnto) {
    struct Case {
        float kerb;  // height, metres
        bool jump;
        bool onTop;
    };
    const Case cases[] = {
        {0.25f, false, true},  // under the step offset: walked up
        {0.4f, false, false},  // a kerb: it stops at its face
        {0.4f, true, true},
        {0.5f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kerb << " m kerb" << (c.jump ? ", jumped" : ""));
        engine::Object::Destroy(GameObject::Find("Robot"));
        engine::Object::Destroy(GameObject::Find("Kerb"));
        // The case before left the stick forward. Released here, it lets the new robot stand still
        // while it settles and its standing height is measured.
        input().setAxis("Vertical", 0);
        step();
        GameObject& kerb = make("Kerb");
        // Centred at half its height, the box rests on the ground with its top at c.kerb; in
        // depth, 6.5 - 10 / 2 puts its face at 1.5.
        kerb.transform().SetPosition({0, c.kerb / 2, 6.5f});  // its face 1.5 m ahead, 10 m deep
        kerb.AddComponent<engine::BoxCollider>().SetSize({6, c.kerb, 10});
        ThirdPersonController& robot = this->robot();
        runFor(0.2);
        const float standing = robot.transform().position().y;
        input().setAxis("Vertical", 1);
        runFor(0.1);  // 0.4 m on at a walk, a stride before the face
        if (c.jump) robot.Jump();
        // Leaves time for the jump to end as well, since the robot must be grounded again for the
        // checks below.
        runFor(1.2);
        const Vector3 at = robot.transform().position();
        EXPECT_TRUE(robot.isGrounded());
        if (c.onTop) {
            EXPECT_NEAR(at.y, standing + c.kerb, 0.03f);
            // Beyond the face at 1.5, so the robot went on over the top and did not just rise in
            // front of it.
            EXPECT_GT(at.z, 2.0f);
        } else {
            EXPECT_NEAR(at.y, standing, 0.03f);
            EXPECT_LT(at.z, 1.0f + 0.01f) << "held at the face, a radius short";
        }
    }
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
    // Sixty frames cover the whole flight, which the grounded check after the loop relies on. A
    // second jump taken in the air would lift the peak past the jump height.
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
    // Health is a plain field written without a call, so death is noticed in the next frame and
    // not at the write. 10 - 5 leaves 5 and the character lives; the next 5 takes it to 0.
    c.currentHealth = 10;
    c.currentHealth -= 5;
    step();
    EXPECT_FALSE(c.isDead());
    EXPECT_EQ(deaths, 0);

    c.currentHealth -= 5;
    step();
    // A second frame at zero health must not raise died again.
    step();
    EXPECT_TRUE(c.isDead());
    EXPECT_EQ(deaths, 1);

    input().setAxis("Vertical", 1.0f);
    runFor(0.3);
    EXPECT_NEAR(c.transform().position().z, 0.0f, 0.01f);

    c.TakeDamage(-500);  // healing stops at maximum health and brings it back
    // Negative damage heals: 0 + 500 is cut to the maximum of 100, and the dead state ends within
    // the call, without a frame.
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
    // This one does not aim. It is here so that its destruction can be shown to leave alone the
    // flag that c has raised.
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
    // The distance before aiming, against which the move to the aim view is measured.
    const float normal = Vector3::Distance(cameraObject.transform().position(), robotAt);
    EXPECT_LT(cameraObject.transform().position().z, robotAt.z - 2.0f);
    EXPECT_GT(cameraObject.transform().forward().z, 0.8f);

    c.AimOn();
    step();
    EXPECT_LT(Vector3::Distance(cameraObject.transform().position(), robotAt), normal - 1.0f);

    // The look axis turns the orbit; the robot's walk follows the camera it turned.
    c.AimOff();
    c.cameraTransform = engine::Ref<engine::Transform>(&cameraObject.transform());
    input().setAxis("Mouse X", 60.0f);  // 600 pixels: 90 degrees at the default 0.15 a pixel
    step();
    // Released after one frame, or the orbit would go on turning during the walk below.
    input().setAxis("Mouse X", 0.0f);
    EXPECT_NEAR(camera.yaw(), 90.0f, 0.01f);
    input().setAxis("Vertical", 1.0f);
    runFor(0.5);
    // At yaw 90 the camera looks along +x, so pushing the stick forward now moves the robot in x.
    EXPECT_GT(c.transform().position().x, robotAt.x + 1.5f);

    // Switched off it stays put while the robot walks on.
    camera.SetEnabled(false);
    const Vector3 parked = cameraObject.transform().position();
    runFor(0.3);
    EXPECT_EQ(cameraObject.transform().position(), parked);
}

}  // namespace
}  // namespace charactertest
