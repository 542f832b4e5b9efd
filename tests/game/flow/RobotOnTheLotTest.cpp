/*
 * Puts the robot on the lot of level 4 and moves it with simulated keys, checking where it ends
 * up, how it is animated and what the camera does. Each test starts from a freshly opened level
 * through SetUp, so positions do not carry over. A key stays down until the test releases it, and
 * the waits are long enough for the robot to get further than the obstacle would let it. Distances
 * are in metres, with the robot walking towards growing z.
 */
#include <gtest/gtest.h>

#include "ShippedGameTest.h"

#include <string>

#include "game/core/GameControllerMain.h"
#include "game/menus/LevelSelectionManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/animation/Animator.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/UiTesting.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Transform;
using engine::Vector3;

// The robot on the level's lot as a new player meets it: the camera behind it, the kerb 5 m ahead,
// the city blocks around.
class RobotOnTheLot : public flow_testing::ShippedGameTest {
  protected:
    void SetUp() override { playLevel(4); }
    // The object is looked up by name at each call, so the reference belongs to the scene that is
    // open at that moment.
    Transform& robot() { return object("Robot").transform(); }
    Transform& camera() { return object("Main Camera").transform(); }
    // The city block's box holds the point.
    bool inside(const std::string& block, Vector3 point) {
        // Takes half the block's scale as its reach from the centre along each axis; turning is
        // not considered, so this fits blocks that stand square to the axes. A block scaled to 20
        // in x reaches 10 each way: 9.9 from the centre is inside, while exactly 10 is on the face
        // and counts as outside.
        const Transform& b = object("City/" + block).transform();
        const Vector3 half = b.lossyScale() * 0.5f;
        const Vector3 d = point - b.position();
        return std::abs(d.x) < half.x && std::abs(d.y) < half.y && std::abs(d.z) < half.z;
    }
};

TEST_F(RobotOnTheLot, WalkingAwayItShowsItsBackAndItsLegsSwingWithItsSpeed) {
    auto* animator = object("Robot/Model").GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // A copy of the hip's rotation before any movement, used as the zero for measuring the swing
    // and for checking the return to rest.
    const engine::Quaternion hipAtRest = object("Robot/Model/HipL").transform().localRotation();

    input().setKey(KeyCode::W, true);
    runFor(0.6);
    const Vector3 forward = robot().forward();
    // For directions of length one, 0.9 allows an angle of about 26 degrees between them.
    EXPECT_GT(Vector3::Dot(forward, camera().forward()), 0.9f) << "it walks away from the camera";
    // This offset from head to visor is not scaled to length one, so the 0.1 below is a distance:
    // the visor must sit at least that far to the front of the head.
    const Vector3 face = object("Robot/Model/Torso/Visor").transform().position() -
                         object("Robot/Model/Torso/Head").transform().position();
    EXPECT_GT(Vector3::Dot(face, forward), 0.1f) << "its visor is on the side it walks toward";
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_NEAR(animator->GetFloat("Speed"), 4.0f, 0.3f);
    // Keeps the widest angle seen over the frames, because the legs pass through their resting
    // position in every stride and one sample could catch them there.
    float widest = 0.0f;
    for (int i = 0; i < 25; ++i) {  // half a second: more than one stride
        step();
        widest = std::max(widest, engine::Quaternion::Angle(
                                      object("Robot/Model/HipL").transform().localRotation(), hipAtRest));
    }
    EXPECT_GT(widest, 25.0f) << "the legs swing";

    input().setKey(KeyCode::W, false);
    runFor(1.0);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_LT(engine::Quaternion::Angle(object("Robot/Model/HipL").transform().localRotation(), hipAtRest),
              0.5f)
        << "standing, the legs come back together";
    EXPECT_EQ(errors(), "");
}

TEST_F(RobotOnTheLot, AJumpOnTheRunLandsItOnTheKerbAheadWhichItCannotJustWalkOnto) {
    const float ground = robot().position().y;
    input().setKey(KeyCode::W, true);
    // At about 4 m/s, two seconds would carry the robot some 8 m. Being still short of 5 m shows
    // that the kerb has held it.
    runFor(2.0);
    EXPECT_NEAR(robot().position().y, ground, 0.02f) << "held at the kerb's face";
    EXPECT_LT(robot().position().z, 5.0f);

    // Forward is still held down, so the jump carries the robot ahead as well as up and it comes
    // down on top of the kerb, 0.4 m above the ground.
    input().tapKey(KeyCode::Space);
    runFor(1.0);
    EXPECT_NEAR(robot().position().y, ground + 0.4f, 0.03f) << "on the kerb";
    EXPECT_GT(robot().position().z, 5.0f);
    EXPECT_TRUE(robot().GetComponent<engine::ThirdPersonController>()->isGrounded());
}

TEST_F(RobotOnTheLot, BuildingsStopTheRobotAndKeepTheCameraOut) {
    // Block5 stands ahead across the lot, its face at z = 58.
    robot().SetPosition({0, 0.1f, 52});
    input().setKey(KeyCode::W, true);
    // Three seconds of walking would cover about 12 m, twice the 6 m to the wall. The result must
    // lie between 56 and 57.3: close enough to have arrived, yet with the robot's body kept off
    // the face.
    runFor(3.0);
    EXPECT_LT(robot().position().z, 58.0f - 0.7f) << "it stops at the wall";
    EXPECT_GT(robot().position().z, 56.0f);
    // Released so that the robot stays at the wall while the camera is turned.
    input().setKey(KeyCode::W, false);

    // Turned round with its back to the wall, the camera would sit inside the block.
    object("Main Camera").GetComponent<engine::ThirdPersonCamera>()->Turn(180, 0);
    // Each frame of the turn is checked, not just the last, since the camera could pass through
    // the block on its way and still end up outside. It stops at the first bad frame.
    for (int i = 0; i < 50; ++i) {
        step();
        ASSERT_FALSE(inside("Block5", camera().position())) << "frame " << i;
    }
    // At least a quarter of a metre must remain between the camera and the face, not merely a
    // position outside the block.
    EXPECT_LT(camera().position().z, 58.0f - 0.25f);
    EXPECT_EQ(errors(), "");
}

TEST_F(RobotOnTheLot, PlayHoldsTheMouseAndThePauseMenuLetsItGo) {
    EXPECT_TRUE(engine::Input::cursorLocked());
    ASSERT_EQ(engine::UiTesting::click(engine(), "Canvas/Pause"), "");
    // The cursor's state is checked one frame after the click, which gives the scene time to react
    // to the pause.
    step();
    EXPECT_TRUE(shown("LevelPanels/PausePanel"));
    EXPECT_FALSE(engine::Input::cursorLocked());
    ASSERT_EQ(engine::UiTesting::click(engine(), "LevelPanels/PausePanel/Box/Resume"), "");
    step();
    EXPECT_TRUE(engine::Input::cursorLocked());
}

}  // namespace
