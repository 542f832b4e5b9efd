#include <gtest/gtest.h>

#include "ShippedGameTest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/forms/ShootScript.h"
#include "game/world/CityBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/vehicle/Vehicle.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Transform;
using engine::Vector3;
using game::CityArea;
using game::CityPlan;

// The level's city as players meet it: walking, driving and flying through the streets.
class CityFlow : public flow_testing::ShippedGameTest {
  protected:
    const CityPlan& plan() { return object("City").GetComponent<game::CityBuilder>()->plan(); }
    Transform& robot() { return object("Robot").transform(); }
    // The robot turned into the car where it stands; the car it became.
    Transform& becomeCar() {
        press(KeyCode::Alpha2, 3.0);
        EXPECT_TRUE(game::ShootScript::iscaractive);
        return object("Car1").transform();
    }
};

// The jet's sky is open above 90 m, the missions' open ground is where the level designer expects it
// and no building stands on it.
TEST_F(CityFlow, TheSkyAbove90MetresAndTheOpenAreasStayClear) {
    playLevel(1);
    float tallest = 0.0f;
    std::vector<const Transform*> todo{&object("City").transform()};
    while (!todo.empty()) {
        const Transform* t = todo.back();
        todo.pop_back();
        for (const Transform* child : t->children()) todo.push_back(child);
        const engine::MeshRenderer* drawn = t->gameObject().GetComponent<engine::MeshRenderer>();
        if (!drawn || !drawn->mesh) continue;
        // A cylinder reaches one scale above its centre, a box or a ball half of one.
        const bool cylinder = drawn->mesh->primitive == engine::PrimitiveShape::Cylinder;
        const float top = t->position().y + std::abs(t->lossyScale().y) * (cylinder ? 1.0f : 0.5f);
        tallest = std::max(tallest, top);
        EXPECT_LT(top, 90.0f) << t->gameObject().path();
    }
    EXPECT_GT(tallest, 60.0f) << "towers stand somewhere";

    const struct {
        const char* name;
        float width, depth;
    } areas[] = {{"Plaza", 160, 160}, {"Park", 100, 100}, {"Yard", 100, 50}};
    for (const auto& a : areas) {
        SCOPED_TRACE(a.name);
        const CityArea* area = plan().openArea(a.name);
        ASSERT_NE(area, nullptr);
        EXPECT_GE(area->width(), a.width);
        EXPECT_GE(area->depth(), a.depth);
        for (const game::CityBuilding& b : plan().buildings)
            EXPECT_FALSE(b.footprint.overlaps(*area)) << b.footprint.name;
    }
    EXPECT_LE(plan().openArea("Yard")->min.y, plan().settings.harbourLine + 1.0f)
        << "the yard opens onto the harbour";
    EXPECT_EQ(errors(), "");
}

// Down a street that runs the height of the city, across every crossing, the car keeps its speed,
// its line and its wheels: nothing on the carriageway to catch it.
TEST_F(CityFlow, ACarDrivesTheLengthOfAStreetAtSpeed) {
    playLevel(4);
    ASSERT_TRUE(plan().onStreet({90, 0, -200}));
    robot().SetPosition({90, 0.1f, -200});
    runFor(0.3);
    Transform& car = becomeCar();
    const Vector3 start = car.position();
    ASSERT_NEAR(start.x, 90.0f, 1.0f);
    float widest = 0.0f, lowest = start.y, highest = start.y, leastUp = 1.0f;
    input().setKey(KeyCode::W, true);
    for (int i = 0; i < 1000 && car.position().z < 240.0f; ++i) {
        step();
        widest = std::max(widest, std::abs(car.position().x - 90.0f));
        lowest = std::min(lowest, car.position().y);
        highest = std::max(highest, car.position().y);
        leastUp = std::min(leastUp, car.up().y);
    }
    const float speed = car.gameObject().GetComponent<engine::Vehicle>()->forwardSpeed();
    input().setKey(KeyCode::W, false);
    EXPECT_GE(car.position().z, 240.0f) << "440 m in 20 s";
    EXPECT_GT(speed, 20.0f) << "still at speed at the far end";
    EXPECT_LT(widest, 4.0f) << "in its lane";
    EXPECT_LT(highest - lowest, 0.15f) << "no bumps";
    EXPECT_GT(leastUp, 0.98f);
    EXPECT_EQ(errors(), "");
}

// The kerbs are low enough for a car: across the street and up onto the park's lawn it keeps going.
TEST_F(CityFlow, ACarMountsTheKerbOntoTheParkAndDrivesAcrossIt) {
    playLevel(4);
    const CityArea* park = plan().openArea("Park");
    ASSERT_NE(park, nullptr);
    robot().SetPosition({park->max.x + 12.0f, 0.1f, 151.0f});  // east of the park, between its rim trees
    hold(KeyCode::A, 0.6);                                     // turns it to face the park
    runFor(0.3);
    Transform& car = becomeCar();
    const float road = car.position().y;
    input().setKey(KeyCode::W, true);
    for (int i = 0; i < 600 && car.position().x > park->max.x - 30.0f; ++i) step();
    input().setKey(KeyCode::W, false);
    EXPECT_LT(car.position().x, park->max.x - 30.0f) << "onto the lawn";
    EXPECT_NEAR(car.position().y, road + 0.15f, 0.08f) << "riding on it";
    EXPECT_GT(car.up().y, 0.95f);
    EXPECT_NEAR(car.position().z, 151.0f, 3.0f);
    EXPECT_EQ(errors(), "");
}

// The kerb is low enough to step onto; the building behind the pavement stops the robot.
TEST_F(CityFlow, TheRobotStepsOntoThePavementAndTheBuildingStopsIt) {
    playLevel(1);
    // A block north of the street along z = 90, east of the plaza, and its front building.
    const CityArea* block = nullptr;
    for (const CityArea& b : plan().blocks)
        if (b.min.y == 96.0f && b.min.x > 80.0f) block = block ? block : &b;
    ASSERT_NE(block, nullptr);
    const game::CityBuilding* front = nullptr;
    for (const game::CityBuilding& b : plan().buildings)
        if (b.footprint.overlaps(*block) && (!front || b.footprint.min.y < front->footprint.min.y))
            front = &b;
    ASSERT_NE(front, nullptr);
    float x = front->footprint.centre().x;
    if (std::abs(x - block->centre().x) < 1.5f) x += 2.0f;  // clear of the street tree mid-block

    robot().SetPosition({x, 0.1f, 92});
    runFor(0.5);
    const float road = robot().position().y;
    input().setKey(KeyCode::W, true);
    runFor(3.0);
    input().setKey(KeyCode::W, false);
    EXPECT_GT(robot().position().z, block->min.y + 0.5f) << "up the kerb";
    EXPECT_NEAR(robot().position().y, road + 0.15f, 0.03f) << "on the pavement";
    EXPECT_LT(robot().position().z, front->footprint.min.y - 0.3f) << "held at the wall";
    EXPECT_NEAR(robot().position().x, x, 0.5f);
}

// The wall at the edge of town holds the robot well inside the boundary's trigger.
TEST_F(CityFlow, TheWallAtTheEdgeHoldsTheRobotInsideTheBoundary) {
    playLevel(1);
    robot().SetPosition({12, 0.1f, 282});
    input().setKey(KeyCode::W, true);
    runFor(3.0);
    input().setKey(KeyCode::W, false);
    step();
    EXPECT_GT(robot().position().z, 289.0f) << "walked up to the wall";
    EXPECT_LT(robot().position().z, 291.0f);
    EXPECT_FALSE(shown("LevelPanels/LosePanel"));
}

// Down the slipway the car drives onto the harbour's water, and reverses back up onto the quay.
TEST_F(CityFlow, ACarDrivesDownASlipwayOntoTheWaterAndBackUp) {
    playLevel(4);
    const float quay = plan().settings.harbourLine;
    robot().SetPosition({-130, 0.1f, quay + 10.0f});
    hold(KeyCode::S, 0.6);  // turns it to face the water
    runFor(0.3);
    Transform& car = becomeCar();
    const float quayHeight = car.position().y;
    input().setKey(KeyCode::W, true);
    for (int i = 0; i < 500 && car.position().z > quay - 20.0f; ++i) step();
    input().setKey(KeyCode::W, false);
    runFor(3.0);
    ASSERT_LT(car.position().z, quay - 15.0f);
    EXPECT_NEAR(car.position().y, quayHeight - 0.5f, 0.1f) << "afloat on the water";
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(car.position(), {0, -1, 0}, hit, 3.0f));
    EXPECT_EQ(hit.collider->gameObject().layer, 4) << hit.collider->gameObject().path();
    EXPECT_GT(car.up().y, 0.98f);

    input().setKey(KeyCode::S, true);
    for (int i = 0; i < 1500 && car.position().z < quay + 6.0f; ++i) step();
    input().setKey(KeyCode::S, false);
    EXPECT_GE(car.position().z, quay + 6.0f) << "back up the ramp";
    EXPECT_NEAR(car.position().y, quayHeight, 0.1f);
    EXPECT_EQ(errors(), "");
}

}  // namespace
