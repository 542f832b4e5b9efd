#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/ObjectiveArrow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/minimap/MinimapItem.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// An arrow over a player at the origin and a level's goals around it: a gate to the east, a group of
// two targets to the north, and a last gate to the west.
class ObjectiveArrowTest : public testing_support::GameTest {
  protected:
    ObjectiveArrowTest() {
        player = &make("Player");
        GameObject& arrowObject = make("Arrow");
        arrow = &arrowObject.AddComponent<game::ObjectiveArrow>();
        pointer = &make("Pointer", &arrowObject.transform());
        arrow->pointer = engine::Ref<GameObject>(pointer);
        arrow->riders.emplace_back(player);
        gate = &marked("Gate", {20, 0, 0});
        group = &make("Targets");
        farTarget = &marked("Far", {3, 0, 40}, group);
        nearTarget = &marked("Near", {-3, 0, 25}, group);
        lastGate = &marked("LastGate", {-30, 0, 0});
        for (GameObject* goal : {gate, group, lastGate}) arrow->goals.emplace_back(goal);
    }
    GameObject& marked(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        GameObject& go = make(name, parent ? &parent->transform() : nullptr);
        go.transform().SetPosition(at);
        go.AddComponent<engine::MinimapItem>();
        return go;
    }
    // The way the arrow points on the ground, in degrees from +z toward +x.
    float heading() {
        const Vector3 f = arrow->transform().forward();
        return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    }

    GameObject* player = nullptr;
    game::ObjectiveArrow* arrow = nullptr;
    GameObject* pointer = nullptr;
    GameObject *gate = nullptr, *group = nullptr, *farTarget = nullptr, *nearTarget = nullptr,
               *lastGate = nullptr;
};

// Each goal is done the way the game ends it: a gate hides its marker and its object, a target hides
// its marker and is destroyed; the arrow moves on by itself.
TEST_F(ObjectiveArrowTest, PointsAtEachGoalInTurnAndAtTheNearestOfAGroup) {
    step();
    EXPECT_NEAR(heading(), 90.0f, 0.5f) << "the gate first";

    gate->GetComponent<engine::MinimapItem>()->Hide();
    step();
    EXPECT_NEAR(heading(), std::atan2(-3.0f, 25.0f) * 180.0f / 3.14159265f, 0.5f) << "the nearer target";

    nearTarget->GetComponent<engine::MinimapItem>()->Hide();
    engine::Object::Destroy(nearTarget);
    step();
    step();
    EXPECT_NEAR(heading(), std::atan2(3.0f, 40.0f) * 180.0f / 3.14159265f, 0.5f) << "the other target";

    farTarget->SetActive(false);
    step();
    EXPECT_NEAR(std::fabs(heading()), 90.0f, 0.5f);
    EXPECT_LT(arrow->transform().forward().x, 0.0f) << "the last gate, to the west";
    EXPECT_TRUE(pointer->activeSelf());

    engine::Object::Destroy(lastGate);
    step();
    step();
    EXPECT_FALSE(pointer->activeSelf()) << "nothing left to point at";
    EXPECT_EQ(errorLines().size(), 0u);
}

TEST_F(ObjectiveArrowTest, AGivenTargetComesBeforeTheGoals) {
    GameObject& checkpoint = make("Checkpoint");
    checkpoint.transform().SetPosition({0, 0, -10});
    arrow->target = engine::Ref<engine::Transform>(&checkpoint.transform());
    step();
    EXPECT_NEAR(std::fabs(heading()), 180.0f, 0.5f);
}

// The player changes body: the arrow hovers over whichever one is in play.
TEST_F(ObjectiveArrowTest, HoversOverTheActiveBody) {
    GameObject& car = make("Car");
    car.transform().SetPosition({5, 0, 5});
    car.SetActive(false);
    arrow->riders.emplace(arrow->riders.begin(), &car);
    player->transform().SetPosition({1, 0, 2});
    step();
    EXPECT_EQ(arrow->transform().position(), Vector3(1, 4, 2));

    car.SetActive(true);
    player->SetActive(false);
    step();
    EXPECT_EQ(arrow->transform().position(), Vector3(5, 4, 5));
}

}  // namespace
