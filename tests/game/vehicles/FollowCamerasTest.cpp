/*
 * Checks the chase cameras, an orbiting camera and a simple traffic mover by placing bodies,
 * running frames and comparing positions with values worked out by hand. The Cameras fixture
 * supplies bodies without gravity, so they move only as a test makes them; CarCamera and
 * SubmarineCamera add a camera and the references it follows. Most checks wait until the camera
 * has settled, while others look at single steps, where the rate of approach or the direction of a
 * turn can be seen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicles/CameraFollow.h"
#include "game/vehicles/CameraRotate.h"
#include "game/vehicles/CarSmoothFollow.h"
#include "game/vehicles/TranslateCAr.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;
namespace Mathf = engine::Mathf;

// Horizontal distance between two points.
float across(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class Cameras : public testing_support::GameTest {
  protected:
    // A floating body (no gravity) at a place and heading.
    Rigidbody& body(const char* name, Vector3 position, float heading = 0) {
        GameObject& object = make(name);
        object.transform().SetPositionAndRotation(position, Quaternion::Euler(0, heading, 0));
        object.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        auto& rb = object.AddComponent<Rigidbody>();
        // Without gravity the body keeps its height, so the camera's expected height is fixed too.
        rb.SetUseGravity(false);
        return rb;
    }
};

class CarCamera : public Cameras {
  protected:
    CarCamera() {
        camera = &make("Camera");
        follow = &camera->AddComponent<game::CarSmoothFollow>();
    }
    void chase(Rigidbody& rb) {
        // The camera needs both the transform and the body; with either one missing it does not
        // move.
        follow->target = rb.transform();
        follow->parentRigidbody = rb;
    }
    float cameraHeading() const { return camera->transform().eulerAngles().y; }

    GameObject* camera = nullptr;
    game::CarSmoothFollow* follow = nullptr;
};

TEST_F(CarCamera, SettlesItsDistanceBehindAlongTheHeadingAndItsHeightAbove) {
    Rigidbody& car = body("Car", {5, 1, -3}, 30);
    chase(car);
    follow->distance = 7;
    follow->height = 3;
    follow->distanceSnapTime = 0.3f;
    follow->lookAtHeight = 1;
    runFor(10);
    const Vector3 carAt = car.transform().position();
    // Turned by 30 degrees, 7 back becomes about (-3.5, 0, -6.06). From the car at (5, 1, -3) and
    // 3 up, the camera belongs near (1.5, 4, -9.06).
    const Vector3 expected = carAt + Quaternion::Euler(0, 30, 0) * Vector3(0, 0, -7) + Vector3(0, 3, 0);
    EXPECT_TRUE(Mathf::Approximately(camera->transform().position(), expected, 1e-3f))
        << camera->transform().position().x << " " << camera->transform().position().y << " "
        << camera->transform().position().z;
    // It looks at the point lookAtHeight above the car.
    const Vector3 toLookAt = (carAt + Vector3(0, 1, 0) - camera->transform().position()).normalized();
    // The dot product of two unit vectors is 1 only when they point the same way.
    EXPECT_NEAR(Vector3::Dot(camera->transform().forward(), toLookAt), 1, 1e-5);
}

TEST_F(CarCamera, PullsBackWithTheCarsSpeed) {
    struct Case {
        float speed, multiplier, distance;
    };
    // The expected distance is 7 plus speed times multiplier: 10 times 0.5 and 20 times 0.25 both
    // add 5 and give 12, while a zero in either factor leaves 7.
    for (Case c : {Case{0, 0.5f, 7}, Case{10, 0, 7}, Case{10, 0.5f, 12}, Case{20, 0.25f, 12}}) {
        SCOPED_TRACE(c.speed);
        // Each case gets a new engine, with the old one gone first. The fixture's camera and
        // follow pointers belonged to the old one and have to be set again.
        engine_.reset();
        engine_ = testing_support::startEngine();
        camera = &make("Camera");
        follow = &camera->AddComponent<game::CarSmoothFollow>();
        Rigidbody& car = body("Car", {0, 0, 0});
        car.SetVelocity({0, 0, c.speed});
        chase(car);
        follow->distance = 7;
        follow->height = 3;
        follow->distanceSnapTime = 0.5f;
        follow->distanceMultiplier = c.multiplier;
        runFor(8);
        // Distance is measured on the ground plane, as the height is a separate setting checked on
        // the next line.
        EXPECT_NEAR(across(camera->transform().position(), car.transform().position()), c.distance, 1e-2);
        EXPECT_NEAR(camera->transform().position().y, 3, 1e-3);
        // Behind the car, which drives toward +z.
        EXPECT_LT(camera->transform().position().z, car.transform().position().z);
    }
}

TEST_F(CarCamera, FollowsAHeadingAcrossNorthTheShortWay) {
    Rigidbody& car = body("Car", {0, 0, 0}, 359);
    chase(car);
    follow->distance = 7;
    follow->height = 3;
    runFor(5);
    // Headings wrap at 360, so they are compared by their signed difference; a plain subtraction
    // could see 359 and -1 as far apart.
    ASSERT_NEAR(Mathf::DeltaAngle(cameraHeading(), 359), 0, 1e-2);
    car.transform().SetRotation(Quaternion::Euler(0, 1, 0));
    for (int frame = 0; frame < 150; ++frame) {
        step();
        // From 359 to 1 is 2 degrees the short way, so this value should climb from 0 to 2. A turn
        // the other way would make it negative in its first frames, which is why every frame is
        // checked and not just the last.
        const float fromStart = Mathf::DeltaAngle(359, cameraHeading());
        ASSERT_GE(fromStart, -1e-2) << "turned the long way at frame " << frame;
        ASSERT_LE(fromStart, 2 + 1e-2) << "overshot at frame " << frame;
    }
    EXPECT_NEAR(Mathf::DeltaAngle(cameraHeading(), 1), 0, 1e-2);
}

TEST_F(CarCamera, StaysWhereItIsWithoutTheCarOrItsBody) {
    Rigidbody& car = body("Car", {10, 0, 10});
    camera->transform().SetPosition({1, 2, 3});
    // First the body is missing, then the target. The camera must hold its place both times and
    // log nothing.
    follow->target = car.transform();
    runFor(1);
    follow->target = nullptr;
    follow->parentRigidbody = car;
    runFor(1);
    EXPECT_EQ(camera->transform().position(), Vector3(1, 2, 3));
    EXPECT_TRUE(errorLines().empty());
}

class SubmarineCamera : public Cameras {
  protected:
    // The camera chasing a submarine at the origin from an offset 2 up and 6 back.
    game::CameraFollow& chase(Rigidbody& submarine, Vector3 from) {
        // Each call makes a new camera and points the member at it, so a test with two cameras
        // must save the first pointer before calling again.
        camera = &make("Camera");
        camera->transform().SetPosition(from);
        auto& follow = camera->AddComponent<game::CameraFollow>();
        follow.playerSubmarine = submarine.transform();
        follow.playerSubmarineRigidbody = submarine;
        follow.shipCameraOffsetTarget = {0, 2, -6};
        return follow;
    }
    GameObject* camera = nullptr;
};

TEST_F(SubmarineCamera, ClosesAFifthOfTheWayToItsPointEachStep) {
    Rigidbody& submarine = body("Submarine", {0, 0, 0});
    chase(submarine, {10, 10, 10});
    const Vector3 point(0, 2.3f, -6.3f);  // the offset raised and moved back
    float gap = Vector3::Distance(camera->transform().position(), point);
    for (int i = 0; i < 5; ++i) {
        step();
        const float now = Vector3::Distance(camera->transform().position(), point);
        // Covering a fifth of the way leaves four fifths of the gap. It starts at about 20.6 and
        // should shrink to 16.5, then 13.2, whatever the direction.
        EXPECT_NEAR(now, 0.8f * gap, 1e-3f) << "step " << i;
        gap = now;
    }
    // It looks the way the submarine points.
    EXPECT_TRUE(Mathf::Approximately(camera->transform().forward(), Vector3::forward(), 1e-4f));
}

TEST_F(SubmarineCamera, LeansAgainstTheRollRateAndBackWhenTheRollStops) {
    Rigidbody& steady = body("Steady", {0, 0, 0});
    // Both cameras start at their resting points, so any sideways shift comes from the roll. The
    // steady one serves as the reference.
    chase(steady, {0, 2.3f, -6.3f});
    GameObject* still = camera;
    Rigidbody& rolling = body("Rolling", {100, 0, 0});
    chase(rolling, {100, 2.3f, -6.3f});
    rolling.SetAngularVelocity({0, 0, 2});  // rolling left at 2 radians per second
    step();
    // Taking off the 100 between the two submarines and the still camera's own x leaves the lean
    // alone, which should be -0.4 after one step.
    const float sideways = camera->transform().position().x - 100 - still->transform().position().x;
    // A fifth of the way toward a point moved 2 to the left, against the roll.
    EXPECT_NEAR(sideways, 0.2f * -2, 1e-3);

    rolling.SetAngularVelocity({0, 0, 0});
    // The step spent rolling has tilted the body slightly; levelling it leaves the stopped roll
    // rate as the thing being tested.
    rolling.transform().SetRotation(Quaternion::identity());
    runFor(2);
    EXPECT_NEAR(camera->transform().position().x, 100, 1e-3);
}

TEST_F(Cameras, CameraRotateCirclesItsTargetWhileLookingAtIt) {
    GameObject& target = make("Statue");
    GameObject& camera = make("Camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<game::CameraRotate>().target = target.transform();
    runFor(1);
    const Vector3 at = camera.transform().position();
    EXPECT_NEAR(at.x, 1, 0.05);  // one unit a second to its right
    // It has moved about a unit sideways yet must still be about 10 from the target, so it circles
    // instead of drifting off.
    EXPECT_NEAR(across(at, Vector3::zero()), 10, 0.1);
    runFor(3);
    const Vector3 toTarget = (Vector3::zero() - camera.transform().position()).normalized();
    EXPECT_NEAR(Vector3::Dot(camera.transform().forward(), toTarget), 1, 1e-3);
}

TEST_F(Cameras, TranslateCArDrivesAFixedStepAlongItsNoseEveryFrame) {
    // Ten frames last 0.1 seconds at one step length and 0.5 at the other, yet both must cover 1
    // unit: the move is 0.1 a frame and does not scale with time.
    for (double dt : {0.01, 0.05}) {
        SCOPED_TRACE(dt);
        GameObject& traffic = make("Traffic");
        // A heading of 90 degrees points the nose along +x, so a move along the world's z axis
        // would be caught.
        traffic.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        traffic.AddComponent<game::TranslateCAr>();
        for (int frame = 0; frame < 10; ++frame) step(dt);
        EXPECT_TRUE(Mathf::Approximately(traffic.transform().position(), Vector3(1, 0, 0), 1e-4f));
        engine::Object::Destroy(&traffic);
        step();
    }
}

}  // namespace
