/*
 * Checks vehicles in PhysicsWorld from three sides: how long their ids stay good, which numbers
 * are refused, and what their wheels may stand on. A test builds its own world, adds a chassis
 * body with addChassis, passes that body's id through carOn to get a four-wheel description, and
 * creates the vehicle from it. The body has to exist first because the description carries its id.
 * The last test reads the settled height of the chassis, so its expected number depends on the
 * wheel positions set in carOn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using physicstest::addBox;
using physicstest::addGround;
using physicstest::run;

// A 1000 kg box chassis whose origin rides 0.8 m above where its wheels touch, on four wheels.
VehicleDesc carOn(BodyId chassis) {
    VehicleDesc d;
    d.chassis = chassis;
    // The order gives wheel 0 at (-0.8, 1.3), 1 at (-0.8, -1.3), 2 at (0.8, 1.3) and 3 at (0.8,
    // -1.3) in x and z, so z > 0 sets the flag on wheels 0 and 2.
    for (const float x : {-0.8f, 0.8f})
        for (const float z : {1.3f, -1.3f}) d.wheels.push_back(WheelDesc{{x, -0.2f, z}, z > 0, true});
    return d;
}

BodyId addChassis(PhysicsWorld& world, Vector3 position, int layer = 0) {
    BodyDesc d;
    // Half extents, lifted by 0.5: the hull spans 0.2 to 0.8 above the body's origin while the
    // wheels connect at -0.2. With the origin riding at 0.8, the hull's underside is 1.0 m up and
    // the wheels alone carry the weight.
    d.shapes = {ShapeDesc::box({0.9f, 0.3f, 2.0f}).at({0, 0.5f, 0})};
    d.position = position;
    d.mass = 1000;
    d.layer = layer;
    return world.createBody(d);
}

TEST(PhysicsVehicle, VehiclesGoWithTheirChassisAndStaleIdsReachNothing) {
    PhysicsWorld world;
    addGround(world);
    const BodyId chassis = addChassis(world, {0, 1, 0});
    const VehicleId first = world.createVehicle(carOn(chassis));
    ASSERT_TRUE(world.isValid(first));
    ASSERT_TRUE(world.removeVehicle(first));
    const VehicleId second = world.createVehicle(carOn(chassis));
    ASSERT_EQ(second.index, first.index);  // the slot is reused; the generation tells them apart
    EXPECT_FALSE(world.isValid(first));
    EXPECT_FALSE(world.removeVehicle(first));
    // The second vehicle now sits in this slot, so a check of the index alone would let these
    // calls through to it. They answer false instead of throwing.
    EXPECT_FALSE(world.setVehicleControls(first, VehicleControls{0, 5000, 0, false}));
    EXPECT_FALSE(world.setVehicleTuning(first, VehicleTuning{}));
    EXPECT_FALSE(world.wheelState(first, 0));
    EXPECT_FALSE(world.isValid(VehicleId{}));
    EXPECT_TRUE(world.wheelState(second, 3));
    // Four wheels make 0 to 3 the valid range, so 4 is the first index past the end.
    EXPECT_FALSE(world.wheelState(second, 4));

    // No vehicle on a stale body or a character.
    const BodyId gone = addBox(world, {5, 1, 0}, {0.5f, 0.5f, 0.5f}, 1);
    world.removeBody(gone);
    EXPECT_TRUE(world.createVehicle(carOn(gone)).isNull());
    EXPECT_TRUE(world.createVehicle(carOn(BodyId{})).isNull());
    EXPECT_TRUE(world.createVehicle(carOn(world.createCharacter(CharacterDesc{}))).isNull());

    // Removing the chassis removes its vehicle; the world steps on without it.
    world.removeBody(chassis);
    EXPECT_FALSE(world.isValid(second));
    EXPECT_EQ(world.vehicleCount(), 0u);
    run(world, 0.1f);
}

TEST(PhysicsVehicle, MalformedSettingsAreRefusedByName) {
    PhysicsWorld world;
    const BodyId chassis = addChassis(world, {0, 1, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each call breaks one setting, and its text must appear in the message of the exception.
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"vehicle wheels",
         [&] {
             VehicleDesc d = carOn(chassis);
             d.wheels.clear();
             world.createVehicle(d);
         }},
        {"vehicle wheel connection",
         [&] {
             VehicleDesc d = carOn(chassis);
             d.wheels[2].connection.y = nan;
             world.createVehicle(d);
         }},
        {"vehicle wheel radius",
         [&] {
             VehicleDesc d = carOn(chassis);
             d.tuning.wheelRadius = 0;
             world.createVehicle(d);
         }},
        {"vehicle suspension stiffness",
         [&] {
             VehicleTuning t;
             t.suspensionStiffness = -1;
             // The vehicle itself is well formed here, so the refusal has to come from the setter.
             // The two control cases below work the same way.
             world.setVehicleTuning(world.createVehicle(carOn(chassis)), t);
         }},
        {"vehicle brake force",
         [&] {
             world.setVehicleControls(world.createVehicle(carOn(chassis)), VehicleControls{0, 0, -1, false});
         }},
        {"vehicle steer angle",
         [&] {
             world.setVehicleControls(world.createVehicle(carOn(chassis)), VehicleControls{nan, 0, 0, false});
         }},
    };
    for (const auto& [field, call] : calls) {
        SCOPED_TRACE(field);
        try {
            call();
            // Reached only if the call returned without throwing. The failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

TEST(PhysicsVehicle, WheelsStandOnlyOnWhatTheChassisWouldTouch) {
    enum class Platform { Solid, Trigger, OtherLayer, Ignored };
    for (const Platform kind :
         {Platform::Solid, Platform::Trigger, Platform::OtherLayer, Platform::Ignored}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PhysicsWorld world;
        addGround(world);
        // A low platform under the wheels, 0.3 m above the ground.
        BodyDesc p;
        p.shapes = {ShapeDesc::box({5, 0.15f, 5})};
        p.position = {0, 0.15f, 0};
        p.isTrigger = kind == Platform::Trigger;
        p.layer = kind == Platform::OtherLayer ? 9 : 0;
        const BodyId platform = world.createBody(p);
        // Set in all four cases, but it parts the chassis from the platform only when the platform
        // is on layer 9, as the chassis is on layer 3.
        world.setLayerCollision(3, 9, false);
        const BodyId chassis = addChassis(world, {0, 1.5f, 0}, 3);
        if (kind == Platform::Ignored) world.ignoreCollision(chassis, platform);
        const VehicleId car = world.createVehicle(carOn(chassis));
        run(world, 3.0f);
        const float standsOn = kind == Platform::Solid ? 0.3f : 0.0f;
        // Origin above the contact: connection 0.2, loaded spring 0.3 - 9.81 / (4 * 25), radius 0.4.
        const float rideHeight = 0.2f + (0.3f - 9.81f / 100.0f) + 0.4f;
        // On the solid platform this is 0.3 + 0.8019 = 1.1019, otherwise 0.8019 above the ground.
        // The 0.3 between them is thirty times the tolerance, so a wheel standing on the wrong
        // surface cannot pass.
        EXPECT_NEAR(world.position(chassis)->y, standsOn + rideHeight, 0.01f);
        for (std::size_t w = 0; w < 4; ++w) EXPECT_TRUE(world.wheelState(car, w)->grounded);
    }
}

}  // namespace
}  // namespace engine
