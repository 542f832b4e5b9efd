/*
 * Drives a character controller component through its scene: standing, walking into walls and
 * other controllers, steps, slopes, teleports, triggers, scaling and being disabled. The fixture
 * lands a robot on the ground, and the tests then alternate physics steps with moves, reading the
 * outcome from the returned collision flags, the transform and the hit callbacks. Those callbacks
 * are recorded twice, as structs in a list that tests may clear and as debug lines that stay, so
 * counts from the two can cover different spans of moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsComponentScene.h"

namespace physicstest {
namespace {

using engine::CharacterController;
using engine::CollisionFlags;
using engine::ControllerColliderHit;
using engine::HasFlag;
using engine::Mathf::Deg2Rad;

constexpr float kSkin = 0.08f;              // the controller's default skin width
constexpr float kStandingY = 1.0f + kSkin;  // centre of the default 2 m capsule standing on y = 0

// Writes "hit <object> normal <x> <y> <z>" (rounded) for every collider a move touched.
class HitLog : public engine::Behaviour {
  public:
    std::vector<ControllerColliderHit> hits;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(hit);
        engine::Debug::Log("hit " + hit.gameObject->name);
    }
};

// Gives each test a robot with a default capsule, already at rest on the ground, and a log of what
// its moves touch.
class ControllerScene : public PhysicsScene {
  protected:
    void SetUp() override {
        floor = &ground();
        robot = &make("Robot");
        // Starts 0.2 m above the resting height; the 1 m move down below is cut short by the
        // ground, so the robot ends a skin above it.
        robot->transform().SetPosition({0, kStandingY + 0.2f, 0});
        controller = &robot->AddComponent<CharacterController>();
        log = &robot->AddComponent<HitLog>();
        controller->Move({0, -1, 0});
        // Drops the landing's hit so that tests count only their own moves; its debug line
        // remains.
        log->hits.clear();
    }
    // Walks with a little gravity each frame, as the game's movers do.
    CollisionFlags walk(Vector3 perFrame, int frames) {
        // With zero frames nothing moves and the result is None.
        CollisionFlags last = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            // The step comes before the move, so on return the physics has not yet stepped since
            // the last move. Tests that query the world afterwards step once more.
            step();
            last = controller->Move(perFrame + Vector3{0, -0.05f, 0});
        }
        return last;
    }
    Vector3 position() const { return robot->transform().position(); }

    GameObject* floor = nullptr;
    GameObject* robot = nullptr;
    CharacterController* controller = nullptr;
    HitLog* log = nullptr;
};

TEST_F(ControllerScene, StandsOnTheGroundAndReportsItFromTheLastMove) {
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(Near(position(), {0, kStandingY, 0}, 0.01f));
    step();
    const CollisionFlags jump = controller->Move({0, 0.5f, 0});
    EXPECT_EQ(jump, CollisionFlags::None);
    EXPECT_FALSE(controller->isGrounded());
    // Velocity is the distance moved over the 0.02 s step: 0.5 m gives 25 m/s upwards.
    EXPECT_TRUE(Near(controller->velocity(), {0, 0.5f / 0.02f, 0}, 1e-3f));
    const CollisionFlags land = controller->Move({0, -2, 0});
    EXPECT_TRUE(HasFlag(land, CollisionFlags::Below));
    EXPECT_TRUE(controller->isGrounded());
    // The jump touched nothing and the landing touched the ground, which leaves one hit for the
    // two moves.
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_EQ(log->hits[0].collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(log->hits[0].controller, controller);
    EXPECT_TRUE(Near(log->hits[0].normal, {0, 1, 0}, 1e-3f));
    // A unit vector, although the move asked for 2 m and was stopped after about 0.5 m.
    EXPECT_TRUE(Near(log->hits[0].moveDirection, {0, -1, 0}, 1e-4f));
}

TEST_F(ControllerScene, SlidesAlongAWallAndHearsOfEverythingItTouched) {
    GameObject& wall = box("Wall", {2, 1, 0}, {1, 4, 20});  // face at x = 1.5
    GameObject& crate = box("Crate", {-2, 0.5f, 1.5f});     // in the path back along x
    Rigidbody& crateBody = dynamic(crate);
    crateBody.SetIsKinematic(true);
    // Free of the wall, 30 frames would reach x = 3. The wall holds it at 1.5 - 0.5 - 0.08 = 0.92,
    // while z still gains 30 * 0.05 = 1.5, which also lines the robot up with the crate for the
    // walk back.
    const CollisionFlags last = walk({0.1f, 0, 0.05f}, 30);
    EXPECT_TRUE(HasFlag(last, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(last, CollisionFlags::Below));
    EXPECT_NEAR(position().x, 1.5f - 0.5f - kSkin, 0.01f);
    EXPECT_NEAR(position().z, 30 * 0.05f, 0.01f);
    // Searches from the end to get the latest wall hit, made when the robot was already sliding.
    const auto wallHit = *std::find_if(log->hits.rbegin(), log->hits.rend(),
                                       [&](const ControllerColliderHit& h) { return h.gameObject == &wall; });
    EXPECT_EQ(wallHit.gameObject, &wall);
    EXPECT_EQ(wallHit.transform, &wall.transform());
    EXPECT_EQ(wallHit.rigidbody, nullptr);
    EXPECT_TRUE(Near(wallHit.normal, {-1, 0, 0}, 1e-3f));
    EXPECT_NEAR(wallHit.point.x, 1.5f, 0.01f);

    // Every move touched the ground (the settling move of SetUp too), the later ones the wall as well: one
    // callback per collider per move.
    EXPECT_EQ(linesFrom("hit Ground").size(), 31u);
    // At 0.1 m a frame the 0.92 m to the wall takes about ten moves, which leaves some twenty that
    // touch it.
    EXPECT_GT(linesFrom("hit Wall").size(), 10u);
    log->hits.clear();
    // 25 frames of 0.2 m would carry it 5 m back, far past the crate; it must stop at -2 + 0.5 +
    // 0.5 + 0.08 = -0.92.
    walk({-0.2f, 0, 0}, 25);
    const auto crateHit =
        std::find_if(log->hits.begin(), log->hits.end(),
                     [&](const ControllerColliderHit& h) { return h.gameObject == &crate; });
    ASSERT_NE(crateHit, log->hits.end());
    EXPECT_EQ(crateHit->rigidbody, &crateBody);  // a kinematic body stops it too
    EXPECT_NEAR(position().x, -2.0f + 0.5f + 0.5f + kSkin, 0.01f);
}

// A controller that only falls, with another one leaning on it, hears of it on every move, as the
// one walking into it does; once the other steps back it hears no more.
TEST_F(ControllerScene, AControllerThatOnlyFallsHearsOfTheOneLeaningOnIt) {
    GameObject& soldier = make("Soldier");
    soldier.transform().SetPosition({3, kStandingY, 0});
    auto& standing = soldier.AddComponent<CharacterController>();
    HitLog& heard = soldier.AddComponent<HitLog>();
    CollisionFlags fall = CollisionFlags::None;
    // The walker moves before the faller, so the faller's move meets the walker at its place of
    // this frame.
    const auto frame = [&](Vector3 robotMotion) {
        step();
        controller->Move(robotMotion + Vector3{0, -0.05f, 0});
        fall = standing.Move({0, -0.05f, 0});
    };
    // 2.5 m of walking is more than the 1.92 m available, so the walker is pressed against the
    // soldier well before the loop ends.
    for (int i = 0; i < 25; ++i) frame({0.1f, 0, 0});
    ASSERT_NEAR(position().x, 3.0f - 1.0f - kSkin, 0.01f) << "the walker is held a skin off";
    heard.hits.clear();
    for (int i = 0; i < 5; ++i) frame({0.1f, 0, 0});  // pressing
    for (int i = 0; i < 5; ++i) frame({});            // standing beside it
    std::vector<ControllerColliderHit> fromRobot;
    for (const ControllerColliderHit& h : heard.hits)
        if (h.gameObject == robot) fromRobot.push_back(h);
    // Five moves while pressed and five beside a walker that only falls: the contact is reported
    // as long as the gap is a skin, whether or not the walker pushes.
    ASSERT_EQ(fromRobot.size(), 10u) << "once each move";
    EXPECT_EQ(fromRobot[0].controller, &standing);
    EXPECT_EQ(fromRobot[0].collider, controller);
    EXPECT_TRUE(Near(fromRobot[0].normal, {1, 0, 0}, 1e-3f));
    // The point lies on the walker's surface, half a metre from its centre: 1.92 + 0.5 = 2.42.
    EXPECT_NEAR(fromRobot[0].point.x, 3.0f - 1.0f - kSkin + 0.5f, 0.01f);
    // Compares the whole value rather than testing one flag, so a Sides bit would fail it.
    EXPECT_EQ(fall, CollisionFlags::Below) << "nothing blocked it sideways";
    EXPECT_NEAR(soldier.transform().position().x, 3.0f, 1e-4f);
    EXPECT_FALSE(linesFrom("hit Soldier").empty()) << "the walker heard of it too";

    // Backing off 0.3 m widens the gap to about 0.38 m. The list is cleared after that frame, so
    // only the following one is judged.
    frame({-0.3f, 0, 0});
    heard.hits.clear();
    frame({});
    EXPECT_TRUE(std::none_of(heard.hits.begin(), heard.hits.end(),
                             [&](const ControllerColliderHit& h) { return h.gameObject == robot; }));
}

TEST_F(ControllerScene, ClimbsAStepNoHigherThanItsStepOffset) {
    for (const auto& [height, climbs] : {std::pair{0.2f, true}, std::pair{0.5f, false}}) {
        SCOPED_TRACE(height);
        // The case before may have left the robot up on its ledge, so it goes back to the start
        // before the new ledge appears.
        robot->transform().SetPosition({0, kStandingY, 0});
        // The box is 2 m high, so its centre at height - 1 puts its top at height: for 0.2 the
        // centre is at -0.8.
        GameObject& ledge = box("Ledge", {3, height - 1, 0}, {3, 2, 6});  // x from 1.5 to 4.5
        walk({0.1f, 0, 0}, 30);
        if (climbs) {
            // A climbed ledge costs no forward distance: 30 frames of 0.1 m still make 3 m, which
            // ends over the ledge's middle.
            EXPECT_NEAR(position().x, 3.0f, 1e-3f);
            EXPECT_NEAR(position().y, kStandingY + height, 0.02f);
        } else {
            EXPECT_LT(position().x, 1.5f - 0.5f + 0.01f);
            EXPECT_NEAR(position().y, kStandingY, 0.02f);
        }
        engine::Object::Destroy(&ledge);
        // Stepping after the destroy keeps this ledge out of the next case.
        step();
    }
}

TEST_F(ControllerScene, WalksUpAGentleSlopeButNotASteepOne) {
    for (const auto& [degrees, climbs] : {std::pair{30.0f, true}, std::pair{60.0f, false}}) {
        SCOPED_TRACE(degrees);
        robot->transform().SetPosition({0, kStandingY, 0});
        const float a = degrees * Deg2Rad;
        // The uphill direction and the ramp's upward normal, both in the x-y plane.
        const Vector3 along{std::cos(a), std::sin(a), 0};
        const Vector3 normal{-std::sin(a), std::cos(a), 0};
        // Placed so the top surface passes through x = 1, y = 0. The ramp is 20 m long, and 9.5 m
        // uphill from there to its middle leaves half a metre of surface below the ground, so no
        // edge sticks up at the foot.
        GameObject& ramp = box("Ramp", Vector3{1, 0, 0} + along * 9.5f - normal * 0.5f, {20, 1, 6});
        ramp.transform().SetRotation(engine::Quaternion::AngleAxis(degrees, {0, 0, 1}));
        walk({0.1f, 0, 0}, 40);
        if (climbs) {
            EXPECT_TRUE(controller->isGrounded());
            EXPECT_GT(position().x, 3.0f);
            // The surface is (x - 1) * tan(a) above the ground; at 30 degrees and x = 3 that is
            // about 1.15 m. The 0.1 m is slack.
            EXPECT_GT(position().y, kStandingY + (position().x - 1.0f) * std::tan(a) - 0.1f);
        } else {
            EXPECT_LT(position().x, 1.0f);
            EXPECT_LT(position().y, kStandingY + 0.1f);
        }
        engine::Object::Destroy(&ramp);
        step();
    }
}

TEST_F(ControllerScene, TeleportingTheTransformMovesTheController) {
    box("Wall", {2, 1, 0}, {1, 4, 20});
    // Straight past the wall: a teleport is not a sweep.
    robot->transform().SetPosition({6, kStandingY, 0});
    // The move starts from the transform's new position, so 0.1 m on from 6 gives 6.1.
    controller->Move({0.1f, -0.05f, 0});
    EXPECT_NEAR(position().x, 6.1f, 1e-3f);
    // Queries see it at the new place after the next step.
    step();
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({6.1f, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider, controller);
    EXPECT_EQ(hit.transform, &robot->transform());
}

TEST_F(ControllerScene, EntersTriggersLikeAnyCollider) {
    GameObject& zone = box("Zone", {2, 1, 0}, {1, 2, 4});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone.AddComponent<ContactLog>();
    // The zone spans x = 1.5 to 2.5, so a capsule of radius 0.5 meets it near x = 1 and is clear
    // after x = 3. Walking to 4 therefore gives both the enter and the exit.
    walk({0.1f, 0, 0}, 40);
    EXPECT_NEAR(position().x, 4.0f, 1e-3f);  // a trigger does not stop it
    EXPECT_EQ(linesFrom("Zone"),
              (std::vector<std::string>{"Zone TriggerEnter Robot", "Zone TriggerExit Robot"}));
    EXPECT_TRUE(linesFrom("hit Zone").empty());
}

TEST_F(ControllerScene, ScaleAndCentreShapeTheCapsule) {
    robot->transform().SetLocalScale({2, 2, 2});  // 4 m tall, 1 m radius
    // The scaled capsule reaches 2 m below its centre, and the centre is 2 m above the transform,
    // so the transform sits at the capsule's bottom.
    controller->SetCenter({0, 1, 0});             // 2 m up after scaling
    robot->transform().SetPosition({0, 5, 0});
    controller->Move({0, -10, 0});
    // The capsule's bottom, 2 m below its centre, rests a skin above the ground.
    EXPECT_NEAR(position().y, kSkin, 0.01f);
    EXPECT_THROW(controller->SetRadius(-1), std::invalid_argument);
    EXPECT_THROW(controller->SetSlopeLimit(120), std::invalid_argument);
}

TEST_F(ControllerScene, MovingAnInactiveControllerWritesAnErrorAndDoesNothing) {
    // Disabling has to both refuse moves and take the capsule out of queries, which the last check
    // covers.
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(Near(position(), {0, kStandingY, 0}, 0.01f));
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_EQ(errorLines()[0],
              "CharacterController.Move on 'Robot': the controller is disabled or its object inactive");
    // The ray runs from y = 5 down to 1.5, so it ends above the ground; the capsule's top, near
    // 2.08, would be hit if it were still there.
    EXPECT_FALSE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 3.5f));  // nor is it in the world
}

}  // namespace
}  // namespace physicstest
