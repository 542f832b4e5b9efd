/*
 * Drives a minimap component inside a small test scene and inspects the view it computes, without
 * drawing anything. Each test places items in the world, chooses the object to follow, then calls
 * contents() and looks up icons by object name. A view describes the moment it was taken, so it is
 * fetched again after each change to the map, the items or the screen. Icon positions are pixels
 * from the map's centre, with x to the right and y up. The screen size is shared between tests and
 * is put back after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/math/MathTestUtil.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"
#include "support/TestEngine.h"

using engine::GameObject;
using engine::Minimap;
using engine::MinimapIcon;
using engine::MinimapItem;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

namespace {

// A 200-pixel map showing 50 world units to each side: 2 pixels per unit.
class MinimapTest : public testing_support::EngineTest {
  protected:
    // The map starts without a target, so a test that expects icons has to set one first. The
    // robot is left at its starting place, which the tests treat as the origin.
    void SetUp() override {
        map = &make("Map").AddComponent<Minimap>();
        map->size = 200.0f;
        map->range = 50.0f;
        robot = &make("Robot");
        car = &make("Car");
        car->transform().SetPosition({30.0f, 0.0f, 0.0f});
    }
    // Some tests resize the screen, which is global; the 1280x720 restored here is the size at
    // which one map pixel equals one screen pixel.
    void TearDown() override { engine::Screen::SetSize(1280, 720); }
    // The defaults are 10 pixels for an icon on the map and 6 for one held at the edge.
    MinimapItem& item(const std::string& name, Vector3 at, float size = 10.0f, float offScreen = 6.0f) {
        GameObject& go = make(name);
        go.transform().SetPosition(at);
        MinimapItem& i = go.AddComponent<MinimapItem>();
        i.size = size;
        i.offScreenSize = offScreen;
        return i;
    }
    // The pointer refers to an element of the view's own list, so keep the view in a variable
    // while using it. Returns null when no icon has that name; the first one wins if several do.
    const MinimapIcon* iconOf(const engine::MinimapView& view, const std::string& name) const {
        for (const MinimapIcon& icon : view.icons)
            if (icon.item->gameObject().name == name) return &icon;
        return nullptr;
    }
    Minimap* map = nullptr;
    GameObject* robot = nullptr;
    GameObject* car = nullptr;
};

TEST_F(MinimapTest, IconsSitRelativeToTheFollowedTargetAndMoveWhenItSwitches) {
    item("Enemy", {20.0f, 5.0f, 10.0f});
    // An item exists already, but with nothing to follow the map has no centre, so the view stays
    // empty.
    EXPECT_FALSE(map->contents().hasTarget);
    EXPECT_TRUE(map->contents().icons.empty());

    map->SetTarget(&robot->transform());
    engine::MinimapView view = map->contents();
    ASSERT_TRUE(view.hasTarget);
    ASSERT_NE(iconOf(view, "Enemy"), nullptr);
    // 20 units east and 10 north at 2 pixels each; the item's height of 5 is dropped.
    EXPECT_TRUE(Near(iconOf(view, "Enemy")->position, {40.0f, 20.0f})) << "height does not matter";

    map->SetTarget(&car->transform());
    view = map->contents();
    EXPECT_TRUE(Near(view.centre, {30.0f, 0.0f, 0.0f}));
    // Seen from the car at x = 30 the enemy is 10 units to the west: (20 - 30) * 2 = -20.
    EXPECT_TRUE(Near(iconOf(view, "Enemy")->position, {-20.0f, 20.0f}));
}

TEST_F(MinimapTest, TheTargetsFacingPointsUpTheMap) {
    item("East", {10.0f, 0.0f, 0.0f});
    item("North", {0.0f, 0.0f, 10.0f});
    map->SetTarget(&robot->transform());
    robot->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    engine::MinimapView view = map->contents();
    // With the target facing +x, east is up the map and north is to its left, each 10 units or 20
    // pixels away.
    EXPECT_TRUE(Near(iconOf(view, "East")->position, {0.0f, 20.0f}, 1e-4f));
    EXPECT_TRUE(Near(iconOf(view, "North")->position, {-20.0f, 0.0f}, 1e-4f));
    EXPECT_NEAR(view.heading, 90.0f, 1e-3f);

    // With rotation off, north is up again although the target still faces east.
    map->rotateWithTarget = false;
    view = map->contents();
    EXPECT_TRUE(Near(iconOf(view, "East")->position, {20.0f, 0.0f}, 1e-4f));
}

TEST_F(MinimapTest, ItemsBeyondTheEdgeArePinnedToItAtTheOffScreenSize) {
    map->SetTarget(&robot->transform());
    // The map reaches 100 pixels from its centre, and a pinned icon is pulled in by half its size
    // of 6, so it lies at 97. A round map shortens the vector to that length: 97 / sqrt(2) on each
    // axis for a diagonal. A square map scales it until the larger component fits: (200, 50) times
    // 97 / 200 is (97, 24.25). The corner item at (90, 90) is about 127 pixels out, inside the
    // square but outside the circle.
    struct Case {
        const char* name;
        bool circular;
        Vector3 at;
        bool shown;
        bool pinned;
        Vector2 position;
        float size;
    } cases[] = {
        {"inside a round map", true, {30, 0, 30}, true, false, {60, 60}, 10},
        {"beyond a round map's edge", true, {0, 0, -200}, true, true, {0, -97}, 6},
        {"beyond on a diagonal",
         true,
         {100, 0, 100},
         true,
         true,
         {97 / std::sqrt(2.0f), 97 / std::sqrt(2.0f)},
         6},
        {"inside a square map's corner", false, {45, 0, 45}, true, false, {90, 90}, 10},
        {"beyond a square map's edge", false, {100, 0, 25}, true, true, {97, 24.25f}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map->circular = c.circular;
        MinimapItem& i = item(c.name, c.at);
        const engine::MinimapView view = map->contents();
        const MinimapIcon* icon = iconOf(view, c.name);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->pinnedToEdge, c.pinned);
        EXPECT_TRUE(Near(icon->position, c.position, 1e-3f));
        EXPECT_FLOAT_EQ(icon->size, c.size);
        // Takes this item off the map again before the next case.
        i.gameObject().SetActive(false);
    }
}

TEST_F(MinimapTest, HiddenZeroSizedAndInactiveItemsAreLeftOut) {
    map->SetTarget(&robot->transform());
    MinimapItem& gate = item("Gate", {10, 0, 0});
    MinimapItem& far = item("FarGate", {500, 0, 0});
    // Which size counts depends on where the item is: this one is past the edge with an edge size
    // of 0, and the next is on the map with a normal size of 0. Either way there is no icon.
    item("NoEdgeIcon", {500, 0, 0}, 10.0f, 0.0f);
    item("NoIcon", {5, 0, 0}, 0.0f, 6.0f);
    MinimapItem& gone = item("Inactive", {5, 0, 5});
    gone.gameObject().SetActive(false);
    // Takes a fresh view on each call, so later changes to the items show up. The comparisons
    // below also depend on the order of the icons, which follows the order of creation.
    auto names = [&] {
        std::vector<std::string> out;
        for (const MinimapIcon& icon : map->contents().icons) out.push_back(icon.item->gameObject().name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Gate", "FarGate"}));

    gate.Hide();
    // Being past the edge, this item is drawn at its edge size, so clearing the normal size alone
    // would not remove it.
    far.size = 0.0f;
    far.offScreenSize = 0.0f;
    EXPECT_TRUE(names().empty()) << "a hidden gate and a marker shrunk to nothing are gone";
    // Both ways of leaving the map can be undone, and the items return without being registered
    // again by the test.
    gate.Show();
    gone.gameObject().SetActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Gate", "Inactive"}));
}

TEST_F(MinimapTest, TheMapStaysOnScreenAtItsAnchor) {
    map->scaleWithScreen = false;  // plain pixels: the placement alone
    engine::Screen::SetSize(800, 600);
    map->margin = 10.0f;
    // Half the map plus the margin is 110 pixels, so the centre is at 800 - 110 and 600 - 110,
    // with y counted from the bottom.
    EXPECT_TRUE(Near(map->contents().screenCentre, {690.0f, 490.0f})) << "top-right by default";
    map->anchor = {0.5f, 0.0f};
    // The anchor is a fraction of the screen: halfway across is 400, and the bottom edge leaves
    // the same 110 pixels of inset.
    EXPECT_TRUE(Near(map->contents().screenCentre, {400.0f, 110.0f}));
    engine::Screen::SetSize(100, 100);
    // The map and its margins need 220 pixels, so neither side can be respected.
    EXPECT_TRUE(Near(map->contents().screenCentre, {50.0f, 50.0f})) << "too small a screen centres it";
}

// The map keeps its share of the screen: 200 pixels at 1280x720, the same fraction at any size,
// with its margin and icons scaled alike, so an item sits at the same place on the drawn map.
TEST_F(MinimapTest, TheMapScalesWithTheScreenAsTheCanvasesDo) {
    item("Enemy", {20.0f, 0.0f, 10.0f});  // 40, 20 map pixels at 1280x720
    map->SetTarget(&robot->transform());
    struct Case {
        int width, height;
        float scale;
    };
    // The last size keeps the width and doubles the height. The expected factor is the geometric
    // mean of the two ratios, sqrt(1 * 2), while in the other cases both ratios are equal.
    for (const Case c : {Case{1280, 720, 1.0f}, Case{2560, 1440, 2.0f}, Case{640, 360, 0.5f},
                         Case{1920, 1080, 1.5f}, Case{1280, 1440, std::sqrt(2.0f)}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        const engine::MinimapView view = map->contents();
        EXPECT_NEAR(view.size, 200.0f * c.scale, 1e-3f);
        // Half the map's 200 pixels plus a margin of 10, which this test leaves at its default,
        // both scaled.
        const float inset = (100.0f + 10.0f) * c.scale;
        EXPECT_TRUE(Near(view.screenCentre, {c.width - inset, c.height - inset}));
        const MinimapIcon* enemy = iconOf(view, "Enemy");
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(Near(enemy->position, Vector2{40.0f, 20.0f} * c.scale));
        EXPECT_NEAR(enemy->size, 10.0f * c.scale, 1e-3f);
    }
    map->scaleWithScreen = false;
    // The screen still has the last size from the loop, so an unscaled 200 shows that the switch
    // takes effect.
    EXPECT_NEAR(map->contents().size, 200.0f, 1e-3f);
}

}  // namespace
