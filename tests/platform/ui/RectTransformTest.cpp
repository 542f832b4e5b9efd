#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

void expectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << label;
}

struct LayoutCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels
};

class RectTransformTest : public testing_support::UiTest {
  protected:
    RectTransform& placed(engine::GameObject& parent, const LayoutCase& c) {
        RectTransform& rt = RectTransform::of(make(c.label, &parent.transform()));
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        return rt;
    }
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizePlaceAnElementInTheCanvas) {
    const LayoutCase cases[] = {
        {"centred default",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {590, 310, 100, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {1170, 670, 100, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {0, 5, 1280, 60}},
        {"pivot top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {640, 310, 100, 50}},
    };
    engine::GameObject& ui = canvas("Canvas");
    for (const LayoutCase& c : cases) expectRect(placed(ui, c).screenRect(), c.expected, c.label);
}

// A canvas may hang under a turned 3D object (a camera that carries its controls): it still covers
// the screen upright, so its elements are not mirrored.
TEST_F(RectTransformTest, ARootCanvasUnderATurnedObjectStaysUpright) {
    engine::GameObject& holder = make("Camera");
    holder.transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    engine::GameObject& ui = canvas("Canvas");
    ui.transform().SetParent(&holder.transform(), false);
    const LayoutCase corner{"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50},
                            {10, 20, 200, 50}};
    expectRect(placed(ui, corner).screenRect(), corner.expected, corner.label);
}

TEST_F(RectTransformTest, AChildIsLaidOutInsideItsParentsRect) {
    engine::GameObject& ui = canvas("Canvas");
    RectTransform& panel = placed(ui, {"panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}, {}});
    RectTransform& corner =
        placed(panel.gameObject(), {"corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 20}, {}});
    RectTransform& fill = placed(panel.gameObject(), {"fill", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {}});
    expectRect(corner.screenRect(), {445, 275, 50, 20}, "corner");
    expectRect(fill.screenRect(), {100, 100, 200, 200}, "left half");
    // Moving the parent moves the children.
    panel.anchoredPosition = {300, 0};
    expectRect(corner.screenRect(), {645, 175, 50, 20}, "corner after the parent moved");
}

struct ScaleCase {
    const char* label;
    int width, height;
    engine::CanvasScaleMode mode;
    float match, pixelScale;
    float expectedScale;
};

TEST_F(RectTransformTest, TheCanvasScalesContentLaidOutForItsReferenceResolution) {
    const ScaleCase cases[] = {
        {"1080p", 1920, 1080, engine::CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1, 1.5f},
        {"wide, width wins", 2560, 720, engine::CanvasScaleMode::ScaleWithScreenSize, 0, 1, 2.0f},
        {"wide, height wins", 2560, 720, engine::CanvasScaleMode::ScaleWithScreenSize, 1, 1, 1.0f},
        {"wide, blended", 2560, 720, engine::CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1, 1.41421356f},
        {"constant pixels", 1920, 1080, engine::CanvasScaleMode::ConstantPixelSize, 0.5f, 2, 2.0f},
    };
    engine::GameObject& ui = canvas("Canvas");
    engine::Canvas& c = *ui.GetComponent<engine::Canvas>();
    RectTransform& corner = placed(ui, {"corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {}});
    RectTransform& stretched = placed(ui, {"all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {}});
    for (const ScaleCase& s : cases) {
        engine::Screen::SetSize(s.width, s.height);
        c.scaleMode = s.mode;
        c.matchWidthOrHeight = s.match;
        c.pixelScale = s.pixelScale;
        EXPECT_NEAR(c.scaleFactor(), s.expectedScale, 1e-4) << s.label;
        const float k = s.expectedScale;
        expectRect(corner.screenRect(), {10 * k, 20 * k, 200 * k, 50 * k}, s.label);
        // A stretched element still covers the screen, in canvas units of the new scale.
        expectRect(stretched.screenRect(), {0, 0, float(s.width), float(s.height)}, s.label);
        EXPECT_NEAR(stretched.size().x, s.width / k, 1e-2) << s.label;
    }
}

TEST_F(RectTransformTest, WorldCornersGoRoundFromLowerLeftAndTurnWithTheTransform) {
    engine::GameObject& ui = canvas("Canvas");
    RectTransform& wheel = placed(ui, {"wheel", {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 100}, {100, 40}, {}});
    auto corners = wheel.GetWorldCorners();
    const Vector3 expected[] = {{150, 80, 0}, {150, 120, 0}, {250, 120, 0}, {250, 80, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3) << i;
    }
    // A quarter turn clockwise on screen about the pivot: the lower-left corner goes to the top left.
    wheel.transform().SetLocalEulerAngles({0, 0, -90});
    corners = wheel.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 180, 1e-3);
    EXPECT_NEAR(corners[0].y, 150, 1e-3);
    EXPECT_NEAR(corners[2].x, 220, 1e-3);
    EXPECT_NEAR(corners[2].y, 50, 1e-3);
    // Hit tests follow the turned shape: (200, 140) is inside now, (240, 100) no longer.
    EXPECT_TRUE(wheel.ContainsScreenPoint({200, 140}));
    EXPECT_FALSE(wheel.ContainsScreenPoint({240, 100}));
}

TEST_F(RectTransformTest, MovingTheTransformItselfMovesTheElement) {
    engine::GameObject& ui = canvas("Canvas");
    RectTransform& popup =
        placed(ui, {"popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {}});
    ASSERT_EQ(popup.screenRect().center(), Vector2(640, 360));
    // Relative to the canvas centre, as a behaviour placing a panel under a finger does.
    popup.transform().SetLocalPosition({-140, 60, 0});
    expectRect(popup.screenRect(), {450, 370, 100, 100}, "moved");
    EXPECT_EQ(popup.anchoredPosition, Vector2(-140, 60));
    // It stays where it was put on the next layout, and keeps following later changes.
    popup.anchoredPosition += Vector2(10, 0);
    expectRect(popup.screenRect(), {460, 370, 100, 100}, "nudged");
}

TEST_F(RectTransformTest, ScreenPointsConvertIntoTheElementsOwnSpace) {
    engine::GameObject& ui = canvas("Canvas");
    RectTransform& box = placed(ui, {"box", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}, {}});
    EXPECT_EQ(box.ScreenPointToLocal({110, 130}), Vector2(10, 30));
    EXPECT_TRUE(box.ContainsScreenPoint({100, 100}));
    EXPECT_FALSE(box.ContainsScreenPoint({150, 120}));  // the far edge belongs to the neighbour
    EXPECT_EQ(box.rootCanvas(), ui.GetComponent<engine::Canvas>());
}

}  // namespace

namespace {

// While something keeps a strip of the screen, a root canvas lays out in what is left: elements
// anchored to the top come down under the strip, those at the bottom stay, and the scale follows
// the smaller area so the layout still fits.
TEST_F(RectTransformTest, ARootCanvasLaysOutInTheSafeAreaBelowAReservedStrip) {
    engine::GameObject& ui = canvas("Canvas");
    const LayoutCase top{"top right", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-110, -50}, {180, 70}, {}};
    const LayoutCase bottom{"bottom centre", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 70}, {300, 84}, {}};
    RectTransform& back = placed(ui, top);
    RectTransform& select = placed(ui, bottom);
    expectRect(back.screenRect(), {1280 - 200, 720 - 85, 180, 70}, "no strip kept");
    int kept = 90;
    engine::Screen::SetEdgeReserver(this, [&kept] { return engine::ScreenEdges{kept, 0}; });
    const float s = engine::Screen::ScaleFor(1280, 720, 0.5f);
    EXPECT_NEAR(s, std::sqrt(630.0f / 720.0f), 1e-4f);
    EXPECT_NEAR(ui.GetComponent<engine::Canvas>()->scaleFactor(), s, 1e-5f);
    const Rect r = back.screenRect();
    EXPECT_NEAR(r.yMax(), 630.0f - (50 - 35) * s, 1e-2f) << "under the strip by its own margin";
    EXPECT_NEAR(r.xMax(), 1280.0f - 20 * s, 1e-2f);
    EXPECT_NEAR(select.screenRect().y, (70 - 42) * s, 1e-2f);
    kept = 2000;  // a claim taller than the screen leaves one pixel, never a negative area
    EXPECT_EQ(engine::Screen::safeArea().height, 1.0f);
    engine::Screen::SetEdgeReserver(this, {});
    expectRect(back.screenRect(), {1280 - 200, 720 - 85, 180, 70}, "the strip given back");
}

}  // namespace
