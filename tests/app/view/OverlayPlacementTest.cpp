/*
 * Checks where placeOverlay() puts a box, first among hand-made rectangles with known answers,
 * then among the areas that occupiedAreas() reports for real scenes. Placement works in window
 * pixels with y down, so UI rectangles, which count y up, are flipped before they are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/view/OverlayPlacement.h"
#include "game/GameTypes.h"
#include "platform/bootstrap/Bootstrap.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTesting.h"

namespace app::test {
namespace {

using engine::Rect;

// The comparisons are strict, so rectangles that only share an edge do not overlap: 0 to 100 and
// 100 to 200 are clear of each other.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST(OverlayPlacement, TakesTheFirstClearSpotAlongTheEdgesElseTheLeastCovered) {
    const engine::Vector2 size{200, 60};
    struct Case {
        const char* what;
        std::vector<Rect> occupied;
        Rect expected;
    };
    // The expected spots keep 8 pixels from the edge: bottom middle is x (800 - 200) / 2 = 300 and
    // y 600 - 60 - 8 = 532, and the right side is x 800 - 200 - 8 = 592. The cases also fix the
    // order of trial: bottom, left, right, top.
    const Case cases[] = {
        {"nothing on screen: bottom middle", {}, {300, 532, 200, 60}},
        {"the bottom taken: the left side's middle", {{0, 500, 800, 100}}, {8, 270, 200, 60}},
        {"bottom and left taken: the right side",
         {{0, 500, 800, 100}, {0, 0, 300, 600}},
         {592, 270, 200, 60}},
        {"all but the top taken", {{0, 80, 800, 520}}, {300, 8, 200, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect spot = placeOverlay(size, 800, 600, c.occupied);
        EXPECT_EQ(spot, c.expected);
    }
    // Covered everywhere: the spot that hides least, never off the window.
    const Rect spot = placeOverlay(size, 800, 600, {{0, 0, 800, 600}, {250, 500, 300, 100}});
    // The first rectangle covers every spot alike, so the second one decides: it lies over the
    // bottom middle, which would otherwise be taken first.
    EXPECT_FALSE(overlaps(spot, {250, 500, 300, 100}));
    EXPECT_GE(spot.x, 0.0f);
    EXPECT_LE(spot.yMax(), 600.0f);
}

// On the shipped screens the overlay finds a spot that hides nothing: not the pause button, the
// cash, the minimap, a menu button.
TEST(OverlayPlacement, OnTheShippedScreensTheOverlayHidesNothing) {
    // The size must match the 1280 by 720 given to the placement calls below, or the rectangles
    // would belong to another layout.
    engine::Screen::SetSize(1280, 720);
    game::RegisterGameTypes();
    struct Screen {
        const char* scene;
        std::vector<const char*> mustStayVisible;
    };
    const Screen screens[] = {
        {"MainMenu", {"Canvas/Play", "Canvas/Rate", "Canvas/Exit"}},
        {"PlayerSelection", {"Canvas/CashBar", "Canvas/Back", "Canvas/Select"}},
        {"CharacterSelection", {"Canvas/CashBar", "Canvas/Back", "Canvas/FreeCash"}},
        {"LevelSelection", {"Canvas/Back", "Canvas/Levels/Level1"}},
        {"Level", {"Canvas/Pause", "Canvas/Transform"}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.scene);
        engine::EngineOptions options;
        options.contentRoot = IRONSHIFT_CONTENT_DIR;
        auto engine = std::make_unique<engine::Engine>(options);
        engine::Bootstrap(*engine);
        std::string error;
        ASSERT_TRUE(engine->system<engine::SceneManager>().loadNow(s.scene, error)) << error;
        // Runs 25 steps, so that the scene is measured in play and not just after loading.
        engine->runFor(0.5, 0.02);
        const std::vector<Rect> occupied = occupiedAreas(*engine, 1280, 720);
        const Rect spot = placeOverlay({280, 70}, 1280, 720, occupied);
        for (const Rect& r : occupied)
            EXPECT_FALSE(overlaps(spot, r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        // Checked by name as well, because the loop above cannot notice an element that
        // occupiedAreas() failed to report.
        for (const char* path : s.mustStayVisible) {
            engine::GameObject* object = engine::UiTesting::find(*engine, path);
            ASSERT_NE(object, nullptr) << path;
            const Rect ui = engine::RectTransform::of(*object).screenRect();
            EXPECT_FALSE(overlaps(spot, {ui.x, 720 - ui.yMax(), ui.width, ui.height})) << path;
        }
    }
}

}  // namespace
}  // namespace app::test
