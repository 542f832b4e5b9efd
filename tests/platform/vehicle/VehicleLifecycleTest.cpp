#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/vehicle/VehicleScene.h"

namespace vehicletest {
namespace {

using VehicleLifecycle = VehicleScene;

std::size_t vehiclesInWorld() {
    return engine::Engine::current().system<engine::PhysicsSystem>().world().vehicleCount();
}

TEST_F(VehicleLifecycle, WheelRaysPassThroughTriggersAndTheCarsOwnColliders) {
    ground();
    // The plain car shows the ride height that wheels standing on the ground give.
    Vehicle& plain = car({-20, 1, 0}, 1500, Quaternion::identity(), "Plain");
    // This one carries a skid plate and, below it, a sensor, both across its wheel rays, and drives over a
    // checkpoint's trigger lying on the road.
    Vehicle& v = car();
    GameObject& plate = make("SkidPlate", &v.transform());
    plate.transform().SetLocalPosition({0, -0.45f, 0});
    plate.AddComponent<BoxCollider>().SetSize({1.7f, 0.05f, 3.6f});
    GameObject& sensor = make("Sensor", &v.transform());
    sensor.transform().SetLocalPosition({0, -0.6f, 0});
    BoxCollider& sensed = sensor.AddComponent<BoxCollider>();
    sensed.SetSize({3, 0.1f, 6});
    sensed.SetIsTrigger(true);
    GameObject& checkpoint = make("Checkpoint");
    checkpoint.transform().SetPosition({0, 0.15f, 30});
    BoxCollider& line = checkpoint.AddComponent<BoxCollider>();
    line.SetSize({10, 0.3f, 4});
    line.SetIsTrigger(true);
    runFor(2.0);
    const float rideHeight = position(plain).y;
    EXPECT_NEAR(position(v).y, rideHeight, 0.005f);
    v.race = 1;
    float lowest = 1e9f, highest = -1e9f;
    int fewestGrounded = 4;
    drive(5.0, [&] {
        lowest = std::min(lowest, position(v).y);
        highest = std::max(highest, position(v).y);
        fewestGrounded = std::min(fewestGrounded, v.groundedWheels());
    });
    ASSERT_GT(position(v).z, 40.0f);  // past the checkpoint
    EXPECT_EQ(fewestGrounded, 4);
    EXPECT_NEAR(lowest, rideHeight, 0.02f);
    EXPECT_NEAR(highest, rideHeight, 0.02f);
}

TEST_F(VehicleLifecycle, KinematicItHoldsItsPoseThenDrivesOnFromRest) {
    ground();
    Vehicle& v = car();
    Rigidbody& rb = body(v);
    v.race = 1;
    runFor(5.0);
    ASSERT_GT(v.forwardSpeed(), 20.0f);

    // A gate takes the car over: kinematic, it goes only where it is put, whatever its race says.
    rb.SetIsKinematic(true);
    const Vector3 taken = position(v);
    runFor(1.0);
    EXPECT_LT(Vector3::Distance(position(v), taken), 1e-4f);
    EXPECT_EQ(v.forwardSpeed(), 0.0f);
    v.transform().SetPosition(taken + Vector3{0, 0, 10});
    runFor(1.0);
    EXPECT_LT(Vector3::Distance(position(v), taken + Vector3{0, 0, 10}), 1e-4f);

    // Released, it settles on its wheels from rest, stays parked, and drives again.
    rb.SetIsKinematic(false);
    v.race = 0;
    step();
    EXPECT_LT(rb.velocity().magnitude(), 0.2f);
    runFor(5.0);
    const Vector3 parked = position(v);
    EXPECT_EQ(v.groundedWheels(), 4);
    EXPECT_LT(std::abs(parked.z - taken.z - 10.0f), 0.05f);
    v.race = 1;
    runFor(2.0);
    EXPECT_NEAR(v.forwardSpeed(), 2.0f * v.engineAcceleration, 0.5f);
    EXPECT_GT(upright(v), 0.999f);
    EXPECT_EQ(vehiclesInWorld(), 1u);
}

TEST_F(VehicleLifecycle, SwitchedOffAndOnItComesBackAtRestWhereItWasPlaced) {
    ground();
    Vehicle& v = car();
    v.race = 1;
    v.steering = 0.3f;
    runFor(4.0);
    ASSERT_GT(v.forwardSpeed(), 15.0f);

    GameObject& object = v.gameObject();
    object.SetActive(false);
    EXPECT_EQ(vehiclesInWorld(), 0u);
    runFor(1.0);
    // The form switch puts it down elsewhere, turned to face +x, and shows it again.
    object.transform().SetPositionAndRotation({50, 1, 50}, Quaternion::Euler(0, 90, 0));
    v.race = 0;
    v.steering = 0;
    object.SetActive(true);
    step();
    EXPECT_EQ(vehiclesInWorld(), 1u);
    EXPECT_LT(Vector3::Distance(position(v), {50, 1, 50}), 0.05f);
    EXPECT_LT(body(v).velocity().magnitude(), 0.2f);
    EXPECT_LT(body(v).angularVelocity().magnitude(), 0.01f);
    runFor(3.0);
    const Vector3 parked = position(v);
    EXPECT_LT(Vector3(parked.x - 50, 0, parked.z - 50).magnitude(), 0.01f);
    EXPECT_EQ(v.groundedWheels(), 4);
    v.race = 1;
    runFor(2.0);
    EXPECT_GT(position(v).x - parked.x, 10.0f);  // along its new heading
    EXPECT_NEAR(position(v).z, parked.z, 0.05f);
}

TEST_F(VehicleLifecycle, MassChangesMidDriveKeepRideHeightGripAndPace) {
    ground();
    Vehicle& heavy = car({0, 1, 0}, 8000, Quaternion::identity(), "Heavy");
    Vehicle& light = car({10, 1, 0}, 1100, Quaternion::identity(), "Light");
    runFor(2.0);
    EXPECT_NEAR(position(heavy).y, position(light).y, 0.002f);
    heavy.race = light.race = 1;
    runFor(2.0);
    // The drive settings are accelerations: both masses pull alike.
    EXPECT_NEAR(heavy.forwardSpeed(), light.forwardSpeed(), 0.05f);
    runFor(6.0);
    const float rideHeight = position(heavy).y;

    // Fly mode lightens the car while it drives, and lands it heavy again.
    for (const float mass : {1100.0f, 8000.0f}) {
        SCOPED_TRACE(mass);
        body(heavy).SetMass(mass);
        float lowest = 1e9f, highest = -1e9f;
        int fewestGrounded = 4;
        drive(3.0, [&] {
            lowest = std::min(lowest, position(heavy).y);
            highest = std::max(highest, position(heavy).y);
            fewestGrounded = std::min(fewestGrounded, heavy.groundedWheels());
        });
        EXPECT_EQ(fewestGrounded, 4);
        EXPECT_NEAR(lowest, rideHeight, 0.01f);
        EXPECT_NEAR(highest, rideHeight, 0.01f);
        EXPECT_NEAR(heavy.forwardSpeed(), 100.0f * kKmh, 0.3f);
    }
    EXPECT_FLOAT_EQ(body(heavy).mass(), 8000.0f);
    // It still stops, stays parked past the time a resting body would fall asleep, and drives off.
    heavy.race = 0;
    runFor(15.0);
    EXPECT_NEAR(heavy.forwardSpeed(), 0.0f, 1e-3f);
    const Vector3 parked = position(heavy);
    runFor(5.0);
    EXPECT_LT(Vector3::Distance(position(heavy), parked), 0.001f);
    heavy.race = 1;
    runFor(1.0);
    EXPECT_GT(heavy.forwardSpeed(), 4.0f);
}

// Chassis-space pose of a wheel object, undoing its authored rest rotation.
struct WheelPose {
    Vector3 position;
    Quaternion turn;  // steering and rolling
};

TEST_F(VehicleLifecycle, WheelObjectsRideTheSuspensionSteerAndRoll) {
    ground();
    Vehicle& v = car();
    // Wheels as a car template draws them: cylinders lying on their side, placed where their springs start;
    // the front ones hang from the chassis, the rear ones from an axle object on it.
    const Quaternion rest = Quaternion::Euler(0, 0, 90);
    const Vector3 places[] = {
        {-0.9f, -0.2f, 1.3f}, {0.9f, -0.2f, 1.3f}, {-0.9f, -0.2f, -1.3f}, {0.9f, -0.2f, -1.3f}};
    engine::Ref<engine::Transform>* slots[] = {&v.frontLeftWheel, &v.frontRightWheel, &v.rearLeftWheel,
                                               &v.rearRightWheel};
    GameObject& axle = make("RearAxle", &v.transform());
    axle.transform().SetLocalPosition({0, 0, -1.3f});
    engine::Transform* wheels[4];
    for (int i = 0; i < 4; ++i) {
        engine::Transform& hub = i < 2 ? v.transform() : axle.transform();
        GameObject& w = make("Wheel" + std::to_string(i), &hub);
        w.transform().SetLocalPosition(hub.InverseTransformPoint(v.transform().TransformPoint(places[i])));
        w.transform().SetLocalRotation(rest);
        *slots[i] = engine::Ref<engine::Transform>(&w.transform());
        wheels[i] = &w.transform();
    }
    const auto pose = [&](int i) {
        const Quaternion toChassis = Quaternion::Inverse(v.transform().rotation());
        return WheelPose{toChassis * (wheels[i]->position() - position(v)),
                         toChassis * wheels[i]->rotation() * Quaternion::Inverse(rest)};
    };
    runFor(2.0);
    // Each hangs below its place by the loaded spring length: rest length less g / (4 * stiffness).
    const float spring = v.suspensionRestLength - 9.81f / (4.0f * v.suspensionStiffness);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(pose(i).position, places[i] + Vector3{0, -spring, 0}, 0.01f));
        EXPECT_LT(Quaternion::Angle(pose(i).turn, Quaternion::identity()), 0.5f);
    }
    EXPECT_NEAR(position(v).y, 0.2f + spring + v.wheelRadius, 0.01f);  // the wheels touch the ground

    // Full right at a standstill turns the front wheels by the whole angle, to the right; the rear stay.
    v.steering = 1;
    step();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vector3 aim = pose(i).turn * Vector3::forward();
        const float expected = i < 2 ? v.maxSteerAngle : 0.0f;
        EXPECT_NEAR(std::atan2(aim.x, aim.z) * engine::Mathf::Rad2Deg, expected, 0.1f);
    }

    // Cruising, every wheel rolls forward (its top moving ahead) by the distance over its radius.
    v.steering = 0;
    v.topSpeed = 36;
    v.race = 1;
    runFor(4.0);
    ASSERT_NEAR(v.forwardSpeed(), 10.0f, 0.05f);
    float rolled[4] = {};
    float startZ = position(v).z;
    Quaternion last[4];
    for (int i = 0; i < 4; ++i) last[i] = pose(i).turn;
    drive(1.0, [&] {
        for (int i = 0; i < 4; ++i) {
            const Quaternion now = pose(i).turn;
            const Quaternion delta = now * Quaternion::Inverse(last[i]);
            const float sign = (delta * Vector3::up()).z >= 0 ? 1.0f : -1.0f;
            rolled[i] += sign * Quaternion::Angle(now, last[i]);
            last[i] = now;
        }
    });
    const float expected = (position(v).z - startZ) / v.wheelRadius * engine::Mathf::Rad2Deg;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rolled[i], expected, 0.03f * expected);
    }
}

TEST_F(VehicleLifecycle, ASetupThatCannotDriveIsReportedOnceAndRecovers) {
    ground();
    // No rigidbody: nothing to drive.
    GameObject& cart = make("Cart");
    Vehicle& unpowered = cart.AddComponent<Vehicle>();
    unpowered.race = 1;
    // A wheel radius the physics refuses: the car does not drive until it is put right.
    Vehicle& v = car();
    v.wheelRadius = -1;
    v.race = 1;
    runFor(1.0);
    const std::vector<std::string> expected{
        "Vehicle on 'Cart': needs a Rigidbody on its object to drive",
        "Vehicle on 'Car': physics: vehicle wheel radius must be positive, got -1.000000"};
    EXPECT_EQ(errorLines(), expected);
    EXPECT_EQ(v.groundedWheels(), 0);
    EXPECT_LT(std::abs(position(v).z), 0.01f);
    // Fixed, it drives once it is back on its wheels (it sank onto its body meanwhile).
    v.wheelRadius = 0.4f;
    v.transform().SetPosition({0, 1, 0});
    runFor(2.0);
    EXPECT_EQ(v.groundedWheels(), 4);
    EXPECT_GT(v.forwardSpeed(), 5.0f);
    EXPECT_EQ(errorLines().size(), 2u);
}

}  // namespace
}  // namespace vehicletest
