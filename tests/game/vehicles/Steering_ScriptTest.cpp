/*
 * Tests the on-screen steering wheel, which turns finger movement around its centre into a limited
 * angle and springs back to straight after release. Some tests call the press, drag and release
 * handlers directly with chosen points; another sends touches through the input system, to prove
 * that the event trigger is wired up. One frame has to run after a wheel is made, since its set-up
 * happens there. Angles are in degrees, positive clockwise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/vehicles/Steering_Script.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;
using game::Steering_Script;

// Only the position is filled in, as the handlers are driven here by position alone.
PointerEventData at(Vector2 position) {
    PointerEventData data;
    data.position = position;
    return data;
}

// Each point lies 100 pixels from the centre (200, 200), so going from one to its neighbour is a
// quarter turn.
const Vector2 kTop{200, 300}, kBelow{200, 100}, kRightLevel{300, 200}, kLeftLevel{100, 200};

// Wheels 200 by 200 whose centre is at (200, 200) on a 1280 by 720 screen.
class SteeringWheel : public testing_support::GameTest {
  protected:
    SteeringWheel() {
        // The screen size is global. It is fixed so that the pixel positions in the tests land on
        // the wheel, and the destructor puts the old size back for later tests.
        engine::Screen::SetSize(1280, 720);
        canvas = &make("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~SteeringWheel() override { engine::Screen::SetSize(savedWidth, savedHeight); }

    Steering_Script& wheel(const std::string& name = "Wheel") {
        GameObject& object = make(name, &canvas->transform());
        engine::RectTransform& rect = engine::RectTransform::of(object);
        rect.anchorMin = rect.anchorMax = Vector2(0, 0);
        rect.anchoredPosition = Vector2(200, 200);
        rect.sizeDelta = Vector2(200, 200);
        // The script sits on an object of its own and reaches the image through UI_Element, so the
        // trigger belongs on the image's object and not on the script's.
        auto& script = make(name + "Script").AddComponent<Steering_Script>();
        script.UI_Element = object.AddComponent<engine::Image>();
        return script;
    }
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }
    // The wheel image's turn as shown, positive clockwise on screen.
    static float shownAngle(const Steering_Script& w) {
        // The engine's z angle grows anticlockwise and may read 320 for a wheel turned 40
        // clockwise. DeltaAngle folds 320 to -40, and the minus sign makes it 40.
        return -engine::Mathf::DeltaAngle(0.0f, w.UI_Element->transform().localEulerAngles().z);
    }

    // These initialisers run before the constructor's body, so they catch the size as it was
    // before the change to 1280 by 720.
    int savedWidth = engine::Screen::width();
    int savedHeight = engine::Screen::height();
    GameObject* canvas = nullptr;
};

TEST_F(SteeringWheel, TurnsWithTheFingerUpToTheLimitButNotNearTheCentre) {
    struct Case {
        const char* what;
        float limit;
        std::vector<Vector2> path;  // press, drags, release
        float angle;
    };
    // Turns add up step by step and are limited at each step. In "back from the limit at once" the
    // quarter turn of 90 is cut to 40, then 45 back gives -5; the cut part is not remembered. In
    // "leaving the dead zone" the quarter turn 10 pixels from the centre adds nothing, yet the
    // finger's direction is still tracked, so only the last 45 counts.
    const std::vector<Case> cases{
        {"quarter turn clockwise on the right half", 40, {kTop, kRightLevel}, 40},
        {"quarter turn clockwise on the left half", 40, {kBelow, kLeftLevel}, 40},
        {"quarter turn anticlockwise on the left half", 40, {kTop, kLeftLevel}, -40},
        {"quarter turn anticlockwise on the right half", 40, {kBelow, kRightLevel}, -40},
        {"an eighth of a turn under a wider limit", 60, {kTop, {300, 300}}, 45},
        {"across the top without a jump", 90, {{100, 300}, kTop, {300, 300}}, 90},
        {"back from the limit at once", 40, {kTop, kRightLevel, {300, 300}}, -5},
        {"within the dead zone", 40, {{215, 200}, {200, 215}, {185, 200}}, 0},
        {"leaving the dead zone does not jump", 90, {{210, 200}, {200, 210}, {200, 300}, {300, 300}}, 45},
        {"press and lift without moving", 40, {kRightLevel, kRightLevel}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Steering_Script& w = wheel(c.what);
        w.maximumSteeringAngle = c.limit;
        step();
        w.PressEvent(at(c.path.front()));
        // The loop covers the middle points only. A path of two points has no drag at all, so
        // there the release itself has to turn the wheel.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) w.DragEvent(at(c.path[i]));
        w.ReleaseEvent(at(c.path.back()));
        // Read before another frame runs, so the spring-back has not yet taken anything off the
        // angle.
        EXPECT_NEAR(w.GetAngle(), c.angle, 1e-3);
        EXPECT_NEAR(w.GetClampedValue(), c.angle / c.limit, 1e-5);
        EXPECT_FALSE(w.IsHeld());
    }
}

TEST_F(SteeringWheel, AFingerOnTheWheelTurnsItsImageAndItSpringsBackExactlyToStraight) {
    // A trigger the wheel already has keeps its entries and gains the wheel's three.
    Steering_Script& w = wheel();
    auto& existing = w.UI_Element->gameObject().AddComponent<engine::EventTrigger>();
    int earlierPresses = 0;
    existing.AddListener(engine::EventTriggerType::PointerDown,
                         [&](const PointerEventData&) { ++earlierPresses; });
    // The wheel registers its events in this first frame, after the test has added its own
    // trigger. It must reuse that one: one entry plus three makes the four counted below.
    step();
    ASSERT_EQ(w.UI_Element->gameObject().GetComponents<engine::EventTrigger>().size(), 1u);
    EXPECT_EQ(existing.triggers.size(), 4u);

    // A real touch inside the image, 10 pixels below its top edge; from here on the events come
    // through the input system and not from direct calls.
    input().setTouch(1, {200, 290});
    step();
    EXPECT_TRUE(w.IsHeld());
    EXPECT_EQ(earlierPresses, 1);
    // Along the arc to level on the right: a quarter turn, held at the limit.
    for (Vector2 p : {Vector2(271, 271), kRightLevel}) {
        input().setTouch(1, p);
        step();
    }
    EXPECT_FLOAT_EQ(w.GetAngle(), 40);
    EXPECT_FLOAT_EQ(w.GetClampedValue(), 1);
    EXPECT_NEAR(shownAngle(w), 40, 1e-3);
    runFor(1);  // held still: no spring-back
    EXPECT_FLOAT_EQ(w.GetAngle(), 40);

    input().liftTouch(1);
    float previous = w.GetAngle();
    // Each frame takes off 200 * 0.02 = 4 degrees, so ten frames use up the 40. The checks demand
    // steady movement that never crosses to the other side.
    for (int frame = 0; frame < 10; ++frame) {
        step(0.02);
        EXPECT_GE(w.GetAngle(), 0) << "overshot at frame " << frame;
        EXPECT_LT(w.GetAngle(), previous) << "frame " << frame;
        previous = w.GetAngle();
    }
    // 200 degrees per second from 40: straight after 0.2 s, and exactly so.
    EXPECT_EQ(w.GetAngle(), 0.0f);
    EXPECT_EQ(w.GetClampedValue(), 0.0f);
    EXPECT_NEAR(shownAngle(w), 0, 1e-4);
    // Once straight, the wheel must stay there and not swing about zero.
    runFor(0.5);
    EXPECT_EQ(w.GetAngle(), 0.0f);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(SteeringWheel, SpringBackFollowsScaledTimeFromEitherSide) {
    struct Case {
        Vector2 release;
        float timeScale;
        double seconds;
        float angle;
    };
    // From the limit of 40 at 200 degrees per scaled second: 0.1 s leaves 20 on either side, a
    // time scale of 0 leaves all 40, and 0.2 s at half speed again leaves 20.
    for (Case c : {Case{kRightLevel, 1, 0.1, 20}, Case{kLeftLevel, 1, 0.1, -20}, Case{kRightLevel, 0, 1, 40},
                   Case{kRightLevel, 0.5f, 0.2, 20}}) {
        SCOPED_TRACE(c.angle);
        Steering_Script& w = wheel();
        step();
        w.PressEvent(at(kTop));
        w.ReleaseEvent(at(c.release));
        engine::Time::SetTimeScale(c.timeScale);
        runFor(c.seconds);
        // The time scale is global, so it goes back to normal before the next case runs its first
        // frame.
        engine::Time::SetTimeScale(1);
        EXPECT_NEAR(w.GetAngle(), c.angle, 1e-3);
        w.UI_Element->gameObject().SetActive(false);
    }
}

TEST_F(SteeringWheel, WithoutItsImageTheSetUpStops) {
    make("Steering").AddComponent<Steering_Script>();
    step();
    // Only the first line is examined, so further errors in the same frame do not upset the test.
    ASSERT_FALSE(errorLines().empty());
    EXPECT_NE(errorLines().front().find("Steering_Script.Start"), std::string::npos) << errorLines().front();
}

}  // namespace
