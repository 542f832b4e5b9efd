/*
 * Checks the UI system's draw list against live changes to a small scene. A table pairs each
 * change with the result expected in the list, and one loop builds a fresh scene per run, lets it
 * settle, fetches the list, applies the change and looks the icon up again. A second test drives a
 * button through touch input and follows its tint. Both read the list through the fixture's
 * helpers, which ask the UI system again at each call, so a stale list shows up as a wrong or
 * missing item.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {

using engine::GameObject;
using engine::Image;

// The draw list is kept between frames while nothing changed: every kind of change must still show in
// the very next list, with the frame in between or without.
class UiDrawListTest : public testing_support::UiTest {
  protected:
    const std::vector<engine::UiDrawItem>& list() { return engine().system<engine::UiSystem>().drawList(); }
    // Matches by the graphic's address and returns a pointer into the list itself, so use it
    // before changing the scene or running a frame. Null means the graphic isn't drawn, which the
    // hiding cases rely on.
    const engine::UiDrawItem* itemOf(const engine::Graphic& g) {
        for (const engine::UiDrawItem& item : list())
            if (item.graphic == &g) return &item;
        return nullptr;
    }
};

TEST_F(UiDrawListTest, EveryChangeShowsInTheNextList) {
    struct Scene {
        GameObject* canvas;
        GameObject* panel;
        Image* icon;
        Image* other;
    };
    // Expected left edges add up the nested offsets: Panel at 100 plus Icon at 10 gives 110. With
    // Panel's pivot.x at 0.5, its 300 width starts at 100 - 150 = -50, so Icon lands at -40.
    // Halving the screen halves the scale, and 110 becomes 55.
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        // Gets the icon's item as looked up after the change, null when it is no longer listed.
        std::function<void(Scene&, const engine::UiDrawItem* icon)> check;
    } cases[] = {
        {"nothing", [](Scene&) {},
         [](Scene&, const engine::UiDrawItem* icon) {
             // A failed ASSERT returns from this lambda only; the loop goes on to its cleanup.
             ASSERT_NE(icon, nullptr);
             EXPECT_FLOAT_EQ(icon->corners[0].x, 110);
         }},
        {"its colour",
         [](Scene& s) {
             s.icon->color = {1, 0, 0, 1};
         },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_EQ(icon->color, engine::Color(1, 0, 0, 1)); }},
        {"its rect",
         [](Scene& s) { engine::RectTransform::of(s.icon->gameObject()).anchoredPosition.x = 30; },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_FLOAT_EQ(icon->corners[0].x, 130); }},
        {"its parent's pivot", [](Scene& s) { engine::RectTransform::of(*s.panel).pivot.x = 0.5f; },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_FLOAT_EQ(icon->corners[0].x, -40); }},
        {"its parent moved", [](Scene& s) { engine::RectTransform::of(*s.panel).anchoredPosition.x = 200; },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_FLOAT_EQ(icon->corners[0].x, 210); }},
        {"its Transform moved",
         [](Scene& s) {
             // Anchors and pivot are all at the lower-left corner, so a local x of 50 is also the
             // offset from Panel's left edge: 100 + 50 = 150.
             s.icon->transform().SetLocalPosition({50, 10, 0});
         },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_FLOAT_EQ(icon->corners[0].x, 150); }},
        {"hidden", [](Scene& s) { s.icon->gameObject().SetActive(false); },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_EQ(icon, nullptr); }},
        {"its parent hidden", [](Scene& s) { s.panel->SetActive(false); },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_EQ(icon, nullptr); }},
        {"the image disabled", [](Scene& s) { s.icon->SetEnabled(false); },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_EQ(icon, nullptr); }},
        {"the canvas disabled", [](Scene& s) { s.canvas->GetComponent<engine::Canvas>()->SetEnabled(false); },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_EQ(icon, nullptr); }},
        {"a group's alpha", [](Scene& s) { s.panel->AddComponent<engine::CanvasGroup>().alpha = 0.5f; },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_FLOAT_EQ(icon->color.a, 0.5f); }},
        {"moved to another parent",
         [](Scene& s) { s.icon->transform().SetParent(&s.canvas->transform(), false); },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_FLOAT_EQ(icon->corners[0].x, 10); }},
        {"a button pressing it", [](Scene& s) { s.icon->gameObject().AddComponent<engine::Button>(); },
         [](Scene& s, const engine::UiDrawItem* icon) {
             EXPECT_EQ(icon->tint, s.icon->GetComponent<engine::Button>()->normalColor);
         }},
        {"the other image destroyed",
         [this](Scene& s) {
             // Destruction needs a frame to take effect, so this case steps by itself even in the
             // run without a frame between. s.other dangles afterwards.
             engine::Object::Destroy(&s.other->gameObject());
             step();
         },
         [this](Scene&, const engine::UiDrawItem* icon) {
             EXPECT_NE(icon, nullptr);
             // Canvas and Panel carry no graphic, so Icon's item is the only one left.
             EXPECT_EQ(list().size(), 1u);
         }},
        {"the screen halved, and the canvas scale with it", [](Scene&) { engine::Screen::SetSize(640, 360); },
         [](Scene&, const engine::UiDrawItem* icon) { EXPECT_FLOAT_EQ(icon->corners[0].x, 55); }},
    };
    for (const Case& c : cases) {
        // Without the frame, the list must notice the change when asked; with it, the change must
        // survive a frame that ran before anyone asked.
        for (bool frameBetween : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (frameBetween ? ", a frame between" : ""));
            Scene s;
            s.canvas = &canvas("Canvas");
            s.panel = &element(*s.canvas, "Panel", {100, 0, 300, 300});
            s.icon = &image(*s.panel, "Icon", {10, 10, 50, 50});
            s.other = &image(*s.canvas, "Other", {500, 10, 50, 50});
            step();
            ASSERT_NE(itemOf(*s.icon), nullptr);
            // Fetches the list once more with nothing changed, so the change below meets a list
            // that is already built and in use.
            list();
            c.change(s);
            if (frameBetween) step();
            c.check(s, itemOf(*s.icon));
            // Destroying the canvas takes its children along, and the step completes that before
            // the next run builds objects with the same names.
            engine::Object::Destroy(s.canvas);
            step();
            // Undoes the halved screen; otherwise later runs would expect positions at full scale
            // and get half.
            engine::Screen::SetSize(1280, 720);
        }
    }
}

// A button's tint follows its state: pressing it changes the list with nothing else touched.
TEST_F(UiDrawListTest, AButtonPressedAndReleasedRetintsItsGraphic) {
    GameObject& ui = canvas("Canvas");
    Image& icon = image(ui, "Play", {0, 0, 100, 100});
    auto& button = icon.gameObject().AddComponent<engine::Button>();
    step();
    EXPECT_EQ(itemOf(icon)->tint, button.normalColor);
    auto& input = engine().system<engine::InputSystem>();
    // (50, 50) is the middle of the 100x100 image in the canvas's lower-left corner. The touch
    // reaches the button during the next step, so the tint is read only after it.
    input.setTouch(0, {50, 50});
    step();
    EXPECT_EQ(itemOf(icon)->tint, button.pressedColor);
    input.liftTouch(0);
    step();
    EXPECT_EQ(itemOf(icon)->tint, button.normalColor);
}

}  // namespace
