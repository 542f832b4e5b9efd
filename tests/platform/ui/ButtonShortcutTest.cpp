/*
 * Checks that a button with a key is clicked by that key as it would be by a tap. Tests feed keys
 * to the input system, step the engine, and read clicks, to which the button() helper's listeners
 * append the button's name. They cover holding a key, the states in which a button is out of
 * reach, the choice between buttons that share a key, and the event data of a key click. A second
 * fixture loads a scene from JSON to check the key field and the method call as content writes
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/content/ContentFolder.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::KeyCode;
using engine::PointerEventData;

class ButtonShortcutTest : public testing_support::UiTest {
  protected:
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }

    // The listener copies the name, since the parameter is gone when a click comes. It is the
    // button's first listener; tests add their own through the returned reference.
    Button& button(GameObject& parent, const std::string& name, KeyCode key,
                   engine::Rect r = {0, 0, 100, 50}) {
        auto& b = image(parent, name, r).gameObject().AddComponent<Button>();
        b.key = key;
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Down and up before the next frame, as a quick press.
    void press(KeyCode key) {
        input().tapKey(key);
        step();
    }

    std::vector<std::string> clicks;
};

TEST_F(ButtonShortcutTest, EachPressOfTheKeyClicksOnceHoweverLongItIsHeld) {
    GameObject& ui = canvas("Canvas");
    button(ui, "Car", KeyCode::Alpha2);
    // This button's key equals the None pressed at the end, so merely comparing keys would click
    // it.
    button(ui, "Plain", KeyCode::None);
    press(KeyCode::Alpha2);
    EXPECT_EQ(clicks, std::vector<std::string>{"Car"});
    input().setKey(KeyCode::Alpha2, true);
    // Five frames with the key down and one after its release add a single "Car", so neither the
    // held frames nor the release count as presses.
    for (int i = 0; i < 5; ++i) step();
    input().setKey(KeyCode::Alpha2, false);
    step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Car", "Car"}));
    press(KeyCode::Alpha3);  // another key, and no key at all for the plain button
    press(KeyCode::None);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Car", "Car"}));
}

// The key reaches the button only while a finger could: shown, switched on, interactable, on an
// enabled canvas, not locked or faded out by a canvas group.
TEST_F(ButtonShortcutTest, TheKeyDoesNothingWhileTheButtonCannotBeTapped) {
    GameObject& ui = canvas("Canvas");
    GameObject& panel = element(ui, "Panel", {0, 0, 400, 400});
    // Inner gets a canvas of its own inside the root canvas, so the cases can switch off either
    // one by itself.
    GameObject& inner = element(panel, "Inner", {0, 0, 400, 400});
    auto& innerCanvas = inner.AddComponent<engine::Canvas>();
    Button& b = button(inner, "Jet", KeyCode::Alpha3);
    // Shares the key in every case below. Since the checks expect exactly "Jet" or nothing, a
    // click on this button would fail them all.
    GameObject& loose = make("Loose");
    loose.AddComponent<Button>().key = KeyCode::Alpha3;  // on no canvas
    loose.GetComponent<Button>()->onClick.AddListener([this] { clicks.push_back("Loose"); });
    auto& group = panel.AddComponent<engine::CanvasGroup>();

    struct Case {
        const char* what;
        // Called with true to put the obstacle in place and with false to remove it. Each case
        // must undo itself fully, because they share one scene and the next one starts from a
        // button that works.
        std::function<void(bool spoil)> set;
    };
    for (const Case& c : std::vector<Case>{
             {"object hidden", [&](bool spoil) { b.gameObject().SetActive(!spoil); }},
             {"parent hidden", [&](bool spoil) { panel.SetActive(!spoil); }},
             {"button switched off", [&](bool spoil) { b.SetEnabled(!spoil); }},
             {"not interactable", [&](bool spoil) { b.interactable = !spoil; }},
             {"group not interactable", [&](bool spoil) { group.interactable = !spoil; }},
             {"group faded out", [&](bool spoil) { group.alpha = spoil ? 0.0f : 1.0f; }},
             {"root canvas off", [&](bool spoil) { ui.GetComponent<engine::Canvas>()->SetEnabled(!spoil); }},
             {"nested canvas off", [&](bool spoil) { innerCanvas.SetEnabled(!spoil); }}}) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        c.set(true);
        press(KeyCode::Alpha3);
        EXPECT_TRUE(clicks.empty());
        c.set(false);
        press(KeyCode::Alpha3);
        // Exactly one click also shows that the press made while the button was blocked is not
        // kept and delivered later.
        EXPECT_EQ(clicks, std::vector<std::string>{"Jet"});
    }
    group.alpha = 0.3f;  // faded, not hidden
    clicks.clear();
    press(KeyCode::Alpha3);
    EXPECT_EQ(clicks, std::vector<std::string>{"Jet"});
}

// Buttons sharing a key (Escape on pause and back buttons): only the topmost of those that can take
// it clicks, by the drawing order that decides which element a finger reaches.
TEST_F(ButtonShortcutTest, OfButtonsSharingAKeyOnlyTheTopmostShownOneClicks) {
    GameObject& hud = canvas("HUD", 0);
    button(hud, "Pause", KeyCode::Escape);
    GameObject& menu = canvas("Menu", 1);
    GameObject& panel = element(menu, "Panel", {0, 0, 400, 400});
    button(panel, "Back", KeyCode::Escape);
    Button& close = button(panel, "Close", KeyCode::Escape);  // later sibling: drawn over Back

    press(KeyCode::Escape);
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});
    // Out of the running but still drawn on top, Close must not swallow the key: it falls through
    // to Back. Hiding Close in the next step gives Back again.
    close.interactable = false;
    press(KeyCode::Escape);
    close.gameObject().SetActive(false);
    press(KeyCode::Escape);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "Back", "Back"}));
    // Hiding the panel takes both of its buttons away, so the key reaches the lower canvas.
    panel.SetActive(false);
    press(KeyCode::Escape);
    EXPECT_EQ(clicks.back(), "Pause");
    // Close is still inactive, so on this canvas Back is the candidate again; the HUD's order of 2
    // against 1 puts Pause above it.
    panel.SetActive(true);
    hud.GetComponent<engine::Canvas>()->sortingOrder = 2;
    press(KeyCode::Escape);
    EXPECT_EQ(clicks.back(), "Pause");
    hud.GetComponent<engine::Canvas>()->sortingOrder = 1;  // equal order: the canvas that woke later
    press(KeyCode::Escape);
    EXPECT_EQ(clicks.back(), "Back");
    // Six presses, six clicks. The checks on back() alone would miss a press that clicked two
    // buttons.
    EXPECT_EQ(clicks.size(), 6u);
}

// A click that opens a panel whose back button has the same key does not click it too.
TEST_F(ButtonShortcutTest, OnePressIsOneClickEvenWhenTheClickShowsAnotherButtonWithTheKey) {
    GameObject& hud = canvas("HUD", 0);
    GameObject& menu = canvas("Menu", 1);
    // Hidden at first, so only Pause can take the first press. Once shown, the menu lies above the
    // HUD and Resume takes the second. If one press were offered again after the click, Resume
    // would close the menu straight away and the log would already hold both names.
    menu.SetActive(false);
    button(menu, "Resume", KeyCode::Escape).onClick.AddListener([&] { menu.SetActive(false); });
    button(hud, "Pause", KeyCode::Escape).onClick.AddListener([&] { menu.SetActive(true); });
    press(KeyCode::Escape);
    EXPECT_EQ(clicks, std::vector<std::string>{"Pause"});
    EXPECT_TRUE(menu.activeSelf());
    press(KeyCode::Escape);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Pause", "Resume"}));
    EXPECT_FALSE(menu.activeSelf());
}

TEST_F(ButtonShortcutTest, AKeyClickTellsItsListenersWhereTheButtonIs) {
    GameObject& ui = canvas("Canvas");
    Button& b = button(ui, "Robot", KeyCode::Alpha1, {100, 200, 80, 40});
    std::vector<PointerEventData> seen;
    b.onClick.AddListener([&](const PointerEventData& e) { seen.push_back(e); });
    press(KeyCode::Alpha1);
    ASSERT_EQ(seen.size(), 1u);
    // The special pointer id lets a listener tell a key's click from one made by a finger or the
    // mouse.
    EXPECT_EQ(seen[0].pointerId, PointerEventData::kKeyPointer);
    EXPECT_EQ(seen[0].pointerPress.get(), &b.gameObject());
    // A key has no place on screen, so the click reports the button's centre: 100 + 80 / 2 = 140
    // and 200 + 40 / 2 = 220.
    EXPECT_FLOAT_EQ(seen[0].position.x, 140.0f);
    EXPECT_FLOAT_EQ(seen[0].position.y, 220.0f);
}

// What the key calls by content, and a key name content may not use.
class ButtonShortcutContentTest : public ::testing::Test {
  protected:
    // The target of the scene's onClick entry. Content finds the method by the name given in
    // describe(), and the counter shows how often it ran.
    class Probe : public engine::Behaviour {
      public:
        int calls = 0;
        void TransformerToCar() { ++calls; }
        static void describe(engine::Describe<Probe>& d) {
            d.method("TransformerToCar", &Probe::TransformerToCar);
        }
    };

    void SetUp() override {
        // Scene files name component types by their registered name, so this must happen before a
        // scene with "ShortcutProbe" is loaded.
        engine::TypeRegistry::global().add<Probe>("ShortcutProbe");
        folder.writeProject({"Level"});
    }
    // The key is pasted into the JSON as it stands, so the caller supplies the quotes as well.
    // Returns the loader's error, empty when the scene loaded. Each call rewrites the scene and
    // starts the folder's engine again.
    std::string load(const std::string& key) {
        folder.writeScene("Level", R"({"objects": [
            {"name": "Forms", "components": [{"type": "ShortcutProbe"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "ToCar", "components": [{"type": "Image"}, {"type": "Button", "key": )" +
                                       key + R"(, "onClick": [
                    {"target": "Forms", "component": "ShortcutProbe", "method": "TransformerToCar"}]}]}]}]})");
        folder.start();
        std::string error;
        folder.engine().system<engine::SceneManager>().loadNow("Level", error);
        return error;
    }

    testing_support::ContentFolder folder;
};

TEST_F(ButtonShortcutContentTest, TheKeyFieldNamesAKeyCode) {
    // An ASSERT, because the lines below dereference an object that exists only if the scene
    // loaded.
    ASSERT_EQ(load(R"("Alpha2")"), "");
    folder.engine().system<engine::InputSystem>().tapKey(KeyCode::Alpha2);
    folder.engine().step(0.02);
    EXPECT_EQ(GameObject::Find("Forms")->GetComponent<Probe>()->calls, 1);
    EXPECT_TRUE(folder.errorLines().empty());

    const std::string error = load(R"("Two")");
    EXPECT_NE(error.find("field 'key': unknown key 'Two'"), std::string::npos) << error;
    // The scene now contains only "Two", so "Alpha2" in the message comes from the loader listing
    // names it accepts.
    EXPECT_NE(error.find("Alpha2"), std::string::npos) << error;
}

}  // namespace
