/*
 * Checks that buttons and event triggers described in JSON content call the methods they name, and
 * that mistakes in such bindings are reported at load time. A probe behaviour publishes its
 * methods by name and records each call as a line of text. The fixture registers that type, writes
 * a scene to a content folder and loads it; tests then click or touch the UI and compare the
 * recorded lines, or search the load error for the expected place and reason. The later tests bind
 * buttons inside a copied template and to a component that shows and hides its object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTesting.h"
#include "tests/platform/content/ContentFolder.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::UiTesting;

// The handlers a menu's buttons call.
class MenuProbe : public engine::Behaviour {
  public:
    // One list for all handlers, so a comparison checks the order of the calls as well as their
    // arguments.
    std::vector<std::string> calls;
    void Pause() { calls.push_back("Pause"); }
    void Next(int level) { calls.push_back("Next " + std::to_string(level)); }
    void LoadLevel(std::string level) { calls.push_back("LoadLevel " + level); }
    void Show(GameObject* panel) { calls.push_back("Show " + (panel ? panel->name : std::string("none"))); }
    // The position is cut to a whole number so that the recorded text can be compared exactly.
    void Press(PointerEventData e) { calls.push_back("Press at " + std::to_string(int(e.position.x))); }
    // Content can name only what is described here. The "has no method" error lists the methods in
    // this order, so reordering them or adding one changes the text expected by the UnknownMethod
    // case.
    static void describe(engine::Describe<MenuProbe>& d) {
        d.method("Pause", &MenuProbe::Pause).method("Next", &MenuProbe::Next);
        d.method("LoadLevel", &MenuProbe::LoadLevel).method("Show", &MenuProbe::Show);
        d.method("Press", &MenuProbe::Press);
    }
};

// The extra text lands inside the still open Button object, right after its type, so it must begin
// with a comma or a closing brace. It may close the Button and start another component, but must
// leave that last object open, because the text after it supplies the brace.
std::string menuScene(const std::string& buttonExtra) {
    // Play is anchored to the lower-left corner and covers x from 100 to 300 and y from 100 to
    // 180, so its centre is at x = 200. The touch positions and the expected "Press at" values
    // depend on these numbers.
    return R"({"objects": [
        {"name": "Controller", "components": [{"type": "MenuProbe"}]},
        {"name": "Panel"},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [100, 100], "sizeDelta": [200, 80]},
                {"type": "Image", "fillAmount": 1.7},
                {"type": "Button")" +
           buttonExtra + R"(}]}]}]})";
}

class UiBindingContentTest : public ::testing::Test {
  protected:
    // The scenes refer to the probe by its type name, so it has to be registered before one is
    // loaded.
    void SetUp() override {
        engine::TypeRegistry::global().add<MenuProbe>("MenuProbe");
        folder.writeProject({"Menu"});
    }
    // Loads the scene; empty on success, else the error text.
    std::string load(const std::string& scene) {
        // The scene file has to exist before loadNow reads it. The outcome is judged by the error
        // text alone, which stays empty on success.
        folder.writeScene("Menu", scene);
        folder.start();
        std::string error;
        folder.engine().system<engine::SceneManager>().loadNow("Menu", error);
        return error;
    }
    // Call this only after a successful load: the lookup is dereferenced unchecked, and a refused
    // scene leaves no Controller behind.
    MenuProbe& probe() { return *GameObject::Find("Controller")->GetComponent<MenuProbe>(); }

    testing_support::ContentFolder folder;
};

// The five calls cover the kinds of parameter a method can have here: a number, nothing, a string,
// an object looked up by its path, and the pointer event. Press gets the event from the click
// itself, so it needs no "argument", while Next without one is a content error.
TEST_F(UiBindingContentTest, AButtonCallsWhatContentNamesWithItsArguments) {
    ASSERT_EQ(load(menuScene(R"(, "onClick": [
        {"target": "Controller", "component": "MenuProbe", "method": "Next", "argument": 4},
        {"target": "Controller", "component": "MenuProbe", "method": "Pause"},
        {"target": "Controller", "component": "MenuProbe", "method": "LoadLevel", "argument": "7"},
        {"target": "Controller", "component": "MenuProbe", "method": "Show", "argument": "Panel"},
        {"target": "Controller", "component": "MenuProbe", "method": "Press"}])")),
              "");
    // Content may give any fill amount; it reads clamped.
    EXPECT_EQ(GameObject::Find("Play")->GetComponent<engine::Image>()->fillAmount(), 1.0f);
    EXPECT_EQ(UiTesting::click(folder.engine(), "Canvas/Play"), "");
    // Calls run in the order listed. The click lands at the centre of Play, 100 + 200 / 2 = 200.
    EXPECT_EQ(probe().calls,
              (std::vector<std::string>{"Next 4", "Pause", "LoadLevel 7", "Show Panel", "Press at 200"}));
    EXPECT_TRUE(folder.errorLines().empty());
}

// The Button is made non-interactable, yet the trigger on the same object still answers. The
// fragment closes the Button and leaves the EventTrigger open for menuScene to finish.
TEST_F(UiBindingContentTest, TriggerEntriesFromContentAnswerTheirEventsOnly) {
    ASSERT_EQ(load(menuScene(R"(, "interactable": false}, {"type": "EventTrigger", "triggers": [
        {"eventID": "PointerDown", "callback": [
            {"target": "Controller", "component": "MenuProbe", "method": "Next", "argument": 1}]},
        {"eventID": "PointerUp", "callback": [
            {"target": "Controller", "component": "MenuProbe", "method": "Next", "argument": 0}]},
        {"eventID": "Drag", "callback": [
            {"target": "Controller", "component": "MenuProbe", "method": "Press"}]}])")),
              "");
    engine::InputSystem& input = folder.engine().system<engine::InputSystem>();
    // Inside Play, so this is a press. The finger hasn't moved yet, so only the PointerDown entry
    // may answer.
    input.setTouch(0, {150, 150});
    folder.engine().step(0.02);
    EXPECT_EQ(probe().calls, (std::vector<std::string>{"Next 1"}));
    // Ten pixels to the right gives one Drag, which reports the new position, 160, and not where
    // the press began.
    input.setTouch(0, {160, 150});
    folder.engine().step(0.02);
    input.liftTouch(0);
    folder.engine().step(0.02);
    EXPECT_EQ(probe().calls, (std::vector<std::string>{"Next 1", "Press at 160", "Next 0"}));
}

struct BadCall {
    const char* label;
    std::string onClick;   // the button's onClick value
    std::string expected;  // a line of the error text
};
// Makes gtest show the label of a failing case instead of the whole struct.
void PrintTo(const BadCall& c, std::ostream* out) { *out << c.label; }

// The fixture already derives from ::testing::Test, so only the parameter interface is mixed in.
// Tests get both load() and GetParam().
class UiBindingErrors : public UiBindingContentTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(UiBindingErrors, AreContentErrorsNamingThePlace) {
    const BadCall& c = GetParam();
    // The value is inserted as raw JSON, which lets a case pass something that isn't a list at
    // all.
    const std::string error = load(menuScene(", \"onClick\": " + c.onClick));
    // A substring search, because the error text may hold more than the one expected line.
    EXPECT_NE(error.find(c.expected), std::string::npos) << "error was:\n" << error;
    EXPECT_EQ(GameObject::Find("Controller"), nullptr);  // nothing of the scene was kept
}

// The place that starts each expected message: file, object path, component and field. A reason
// that follows may add the number of the call, counted from 1; failed object lookups and values of
// the wrong kind come without it.
const std::string kPlace = "scenes/Menu.json: object 'Canvas/Play', component 'Button', field 'onClick': ";

// The cases break a binding in one way each, so the message can be tied to that mistake.
// SecondCallIsNamed puts a good call before the bad one to show that the number is the position in
// the list. The labels become test names and must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiBindingErrors,
    ::testing::Values(
        BadCall{"UnknownObject", R"([{"target": "Contoller", "component": "MenuProbe", "method": "Pause"}])",
                kPlace + "no object at path 'Contoller'"},
        BadCall{"UnknownComponentType",
                R"([{"target": "Controller", "component": "MenuProbz", "method": "Pause"}])",
                kPlace + "call 1: unknown component type 'MenuProbz'"},
        BadCall{"ObjectWithoutThatComponent",
                R"([{"target": "Panel", "component": "MenuProbe", "method": "Pause"}])",
                kPlace + "call 1: object 'Panel' has no component 'MenuProbe'"},
        BadCall{"UnknownMethod",
                R"([{"target": "Controller", "component": "MenuProbe", "method": "Resume"}])",
                kPlace +
                    "call 1: MenuProbe has no method 'Resume' (it has: Pause, Next, LoadLevel, Show, Press)"},
        BadCall{"ArgumentForAMethodWithoutOne",
                R"([{"target": "Controller", "component": "MenuProbe", "method": "Pause", "argument": 1}])",
                kPlace + "call 1: method 'Pause' takes no argument"},
        BadCall{"MissingArgument",
                R"([{"target": "Controller", "component": "MenuProbe", "method": "Next"}])",
                kPlace + "call 1: method 'Next' takes an argument (int): give \"argument\""},
        BadCall{"ArgumentOfTheWrongKind",
                R"([{"target": "Controller", "component": "MenuProbe", "method": "Next", "argument": "4"}])",
                kPlace + "expected a whole number, got \"4\""},
        BadCall{
            "ArgumentNamingNoObject",
            R"([{"target": "Controller", "component": "MenuProbe", "method": "Show", "argument": "Ghost"}])",
            kPlace + "no object at path 'Ghost'"},
        BadCall{"UnknownKey",
                R"([{"target": "Controller", "component": "MenuProbe", "method": "Pause", "arg": 1}])",
                kPlace + "call 1: unknown key 'arg' (a call has: target, component, method, argument)"},
        BadCall{"MissingTarget", R"([{"component": "MenuProbe", "method": "Pause"}])",
                kPlace + "call 1: missing \"target\""},
        BadCall{"SecondCallIsNamed",
                R"([{"target": "Controller", "component": "MenuProbe", "method": "Pause"}, "Pause"])",
                kPlace +
                    "call 2: expected {\"target\": ..., \"component\": ..., \"method\": ...}, got \"Pause\""},
        BadCall{"NotAList", R"({"target": "Controller"})", kPlace + "expected a list of calls"}),
    [](const ::testing::TestParamInfo<BadCall>& info) { return std::string(info.param.label); });

// Both entries are wrong in different ways, and both messages must appear, so loading can't stop
// at the first bad entry. The empty callback list keeps the unknown event as the first entry's
// only fault.
TEST_F(UiBindingContentTest, ATriggerEntryNeedsAKnownEvent) {
    const std::string error = load(menuScene(R"(}, {"type": "EventTrigger", "triggers": [
        {"eventID": "PointerEnter", "callback": []}, {"callback": []}])"));
    EXPECT_NE(error.find("component 'EventTrigger', field 'triggers': unknown pointer event 'PointerEnter' "
                         "(one of PointerDown, Drag, PointerUp, PointerClick)"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("an entry needs \"eventID\""), std::string::npos) << error;
}

// The button's call names "Brain" within the template, so each copy has to be bound to its own
// Brain. If copying kept the old binding, a click on the second dialog would be recorded in the
// first.
TEST_F(UiBindingContentTest, ACopyOfATemplateCallsItsOwnParts) {
    folder.writeTemplate("Dialog", R"({"name": "Dialog", "components": [{"type": "Canvas"}], "children": [
        {"name": "Brain", "components": [{"type": "MenuProbe"}]},
        {"name": "Ok", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "sizeDelta": [100, 100]},
            {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Brain", "component": "MenuProbe", "method": "Pause"}]}]}]})");
    // The template file is written before this call because load() also starts the engine. The
    // scene itself is empty, so the dialogs are the only UI.
    ASSERT_EQ(load(R"({"objects": []})"), "");
    std::string problem;
    engine::Template* dialog =
        folder.engine().system<engine::SceneManager>().assets().findTemplate("Dialog", problem);
    // An assertion, not an expectation, since the pointer is dereferenced next.
    ASSERT_NE(dialog, nullptr) << problem;
    GameObject& first = engine::Object::Instantiate(*dialog);
    // Copies the first copy rather than the template, so bindings must also survive being copied
    // from a live object.
    GameObject& second = engine::Object::Instantiate(first);
    // Both dialogs have the same name and place. Switching the first off leaves the second as the
    // one the click can reach.
    first.SetActive(false);
    ASSERT_EQ(UiTesting::click(folder.engine(), "Dialog/Ok"), "");
    // Searches below each copy's own transform, since a search by name alone couldn't tell the two
    // Brains apart.
    EXPECT_TRUE(first.transform().Find("Brain")->gameObject().GetComponent<MenuProbe>()->calls.empty());
    EXPECT_EQ(second.transform().Find("Brain")->gameObject().GetComponent<MenuProbe>()->calls,
              (std::vector<std::string>{"Pause"}));
}

}  // namespace

namespace {

// A panel's close button hides the panel through its ActiveSwitch, with no behaviour of the game's.
TEST_F(UiBindingContentTest, AnActiveSwitchLetsAButtonHideItsPanelAndAnotherShowIt) {
    // Close sits inside the panel it hides, while Open is its sibling and so remains usable when
    // the panel is off. They cover x from 100 to 300 and from 400 to 600, so neither click can hit
    // the other button.
    ASSERT_EQ(load(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [{"type": "ActiveSwitch"}], "children": [
                {"name": "Close", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                     "anchoredPosition": [100, 100], "sizeDelta": [200, 80]},
                    {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "Canvas/Panel", "component": "ActiveSwitch", "method": "Hide"}]}]}]},
            {"name": "Open", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [400, 100], "sizeDelta": [200, 80]},
                {"type": "Image"},
                {"type": "Button", "onClick": [{"target": "Canvas/Panel", "component": "ActiveSwitch", "method": "Show"}]}]}]}]})"),
              "");
    // Fetched while the panel is active and reused after it is hidden: hiding only switches the
    // object off, so the reference stays valid.
    GameObject& panel = *UiTesting::find(folder.engine(), "Canvas/Panel");
    EXPECT_EQ(UiTesting::click(folder.engine(), "Canvas/Panel/Close"), "");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(UiTesting::click(folder.engine(), "Canvas/Open"), "");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(folder.errorLines().empty());
}

}  // namespace
