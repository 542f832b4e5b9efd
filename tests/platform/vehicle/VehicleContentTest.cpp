/*
 * Loads a car from JSON content and drives it, covering the path from template text to moving
 * wheels. A temporary project gets one template and a scene that places it twice, then the engine
 * starts and loads that scene. The first copy is compared field by field with the template; the
 * second overrides a single field and drives away. Running both in the same world shows whether
 * the copies share any wheel objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Vehicle.h"
#include "tests/platform/content/ContentFolder.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::Vehicle;

TEST(VehicleContent, ACarTemplateDescribesItsVehicleAndEachCopyDrivesOnItsOwnWheels) {
    testing_support::ContentFolder folder;
    folder.writeProject({"Level"});
    // Wheels are named by child object, and rearRightWheel is null on purpose: a wheel may go
    // without an object to move.
    folder.writeTemplate("Racer", R"({"name": "Racer", "components": [
        {"type": "Rigidbody", "mass": 8000},
        {"type": "BoxCollider", "size": [1.8, 0.8, 4.2], "center": [0, 0.5, 0]},
        {"type": "Vehicle", "topSpeed": 120, "reverseTopSpeed": 20, "engineAcceleration": 5,
         "brakeDeceleration": 10, "coastDeceleration": 2, "maxSteerAngle": 30, "maxCorneringAcceleration": 9,
         "wheelRadius": 0.35, "suspensionRestLength": 0.25, "suspensionStiffness": 30,
         "suspensionCompression": 5, "suspensionRelaxation": 3, "frictionSlip": 4, "rollInfluence": 0.2,
         "chassisHalfExtents": [0.8, 0.2, 1.3],
         "frontLeftWheel": "FL", "frontRightWheel": "FR", "rearLeftWheel": "RL", "rearRightWheel": null}],
      "children": [{"name": "FL", "position": [-0.9, -0.2, 1.3]}, {"name": "FR", "position": [0.9, -0.2, 1.3]},
                   {"name": "RL", "position": [-0.9, -0.2, -1.3]}]})");
    // The ground box is 1 high and centred at -0.5, so its top lies at y = 0. Blue's Vehicle entry
    // sets only race; the rest comes from the template.
    folder.writeScene("Level", R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
        {"template": "Racer", "name": "Red", "position": [-5, 1, 0]},
        {"template": "Racer", "name": "Blue", "position": [5, 1, 0], "components": [{"type": "Vehicle", "race": 1}]}]})");
    engine::Engine& game = folder.start();
    std::string error;
    ASSERT_TRUE(game.system<engine::SceneManager>().loadNow("Level", error)) << error;

    const Vehicle& red = *GameObject::Find("Red")->GetComponent<Vehicle>();
    EXPECT_EQ(red.topSpeed, 120.0f);
    EXPECT_EQ(red.reverseTopSpeed, 20.0f);
    EXPECT_EQ(red.engineAcceleration, 5.0f);
    EXPECT_EQ(red.brakeDeceleration, 10.0f);
    EXPECT_EQ(red.coastDeceleration, 2.0f);
    EXPECT_EQ(red.maxSteerAngle, 30.0f);
    EXPECT_EQ(red.maxCorneringAcceleration, 9.0f);
    // Exact comparison works for fractions too, as long as the JSON number rounds to the same
    // float as the literal.
    EXPECT_EQ(red.wheelRadius, 0.35f);
    EXPECT_EQ(red.suspensionRestLength, 0.25f);
    EXPECT_EQ(red.suspensionStiffness, 30.0f);
    EXPECT_EQ(red.suspensionCompression, 5.0f);
    EXPECT_EQ(red.suspensionRelaxation, 3.0f);
    EXPECT_EQ(red.frictionSlip, 4.0f);
    EXPECT_EQ(red.rollInfluence, 0.2f);
    EXPECT_EQ(red.chassisHalfExtents, Vector3(0.8f, 0.2f, 1.3f));
    // Each name must resolve to the child of this very copy, not to Blue's child of the same name.
    EXPECT_EQ(red.frontLeftWheel.get(), red.transform().Find("FL"));
    EXPECT_EQ(red.frontRightWheel.get(), red.transform().Find("FR"));
    EXPECT_EQ(red.rearLeftWheel.get(), red.transform().Find("RL"));
    EXPECT_TRUE(red.rearRightWheel.empty());

    game.runFor(4.0, 0.02);
    // Four, although only three wheels have objects: ground contact doesn't depend on them.
    EXPECT_EQ(red.groundedWheels(), 4);
    EXPECT_NEAR(red.forwardSpeed(), 0.0f, 1e-3f);
    const Vehicle& blue = *GameObject::Find("Blue")->GetComponent<Vehicle>();
    EXPECT_EQ(blue.groundedWheels(), 4);
    // Four seconds at 5 m/s² give 20 m/s, well below the 120 km/h (33.3 m/s) cap. The wide
    // tolerance leaves room for the drop onto the wheels at the start.
    EXPECT_NEAR(blue.forwardSpeed(), 4.0f * 5.0f, 1.0f);
    // Blue's wheels are its own: they travel with it, while Red's stay put.
    EXPECT_GT(blue.frontLeftWheel->position().z, 30.0f);
    // Red never gets any race, so its front wheel stays at the template's z of 1.3.
    EXPECT_LT(std::abs(red.frontLeftWheel->position().z - 1.3f), 0.01f);
}

}  // namespace
