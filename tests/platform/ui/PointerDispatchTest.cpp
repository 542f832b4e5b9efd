/*
 * Sends touches and mouse input through the engine and checks which element receives them, in what
 * order, and how buttons look meanwhile. A test sets the input state and then steps, with press
 * and release in separate frames. Event triggers and buttons write to the shared log, so one list
 * shows both the receiver and the order. Other tests question the UI system directly through
 * raycast and the draw list, make click handlers fail, and let another engine system wake the
 * first canvas in the middle of its own work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Describe.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTesting.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {

using engine::Button;
using engine::EventTrigger;
using engine::EventTriggerType;
using engine::GameObject;
using engine::PointerEventData;
using engine::UiTesting;
using engine::Vector2;

class PointerDispatchTest : public testing_support::UiTest {
  protected:
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }

    // An image that logs every pointer event it gets as "<name> <event>".
    GameObject& listening(GameObject& parent, const std::string& name, engine::Rect r) {
        GameObject& go = image(parent, name, r).gameObject();
        auto& trigger = go.AddComponent<EventTrigger>();
        for (auto type : {EventTriggerType::PointerDown, EventTriggerType::Drag, EventTriggerType::PointerUp,
                          EventTriggerType::PointerClick}) {
            // Name and type are captured by value because both are gone once this function
            // returns, while the listener lives on with the trigger.
            trigger.AddListener(type, [this, name, type](const PointerEventData&) {
                log.push_back(name + " " + engine::EnumNames<EventTriggerType>::nameOf(type));
            });
        }
        return go;
    }
    Button& button(GameObject& parent, const std::string& name, engine::Rect r) {
        auto& b = image(parent, name, r).gameObject().AddComponent<Button>();
        b.onClick.AddListener([this, name] { log.push_back(name + " clicked"); });
        return b;
    }
    // The first step handles the press, the second the release and the click. Without the step
    // between them, both changes would fall into one frame.
    void tap(Vector2 at, int finger = 0) {
        input().setTouch(finger, at);
        step();
        input().liftTouch(finger);
        step();
    }

    std::vector<std::string> log;
};

TEST_F(PointerDispatchTest, TheHigherSortingOrderWinsWhateverTheOrderOfCreation) {
    // The canvas made first has the higher order, so neither creation order nor wake order can
    // explain its win. Both images cover the same area.
    GameObject& front = canvas("Front", 1);
    GameObject& back = canvas("Back", 0);
    listening(front, "F", {100, 100, 100, 100});
    listening(back, "B", {100, 100, 100, 100});
    tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"F PointerDown", "F PointerUp", "F PointerClick"}));
    log.clear();
    // The order is changed on a live canvas and must count from the next tap on.
    back.GetComponent<engine::Canvas>()->sortingOrder = 2;
    tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"B PointerDown", "B PointerUp", "B PointerClick"}));
}

TEST_F(PointerDispatchTest, LaterSiblingsAndChildrenAreOnTopAndEqualCanvasesStackInWakeOrder) {
    GameObject& first = canvas("First");
    listening(first, "Under", {0, 0, 300, 300});
    GameObject& over = listening(first, "Over", {100, 100, 100, 100});
    // Placed relative to Over, it covers 100 to 120 on screen. So 110,110 hits Child, 150,150
    // misses it and hits Over, and 250,250 lies outside Over and hits Under. Each tap is logged by
    // one element: Child's events are not repeated for its parent's trigger.
    listening(over, "Child", {0, 0, 20, 20});
    tap({150, 150});
    tap({110, 110});
    tap({250, 250});
    EXPECT_EQ(log, (std::vector<std::string>{"Over PointerDown", "Over PointerUp", "Over PointerClick",
                                             "Child PointerDown", "Child PointerUp", "Child PointerClick",
                                             "Under PointerDown", "Under PointerUp", "Under PointerClick"}));
    log.clear();
    GameObject& second = canvas("Second");  // same order, woke later: on top
    listening(second, "Late", {0, 0, 300, 300});
    tap({150, 150});
    EXPECT_EQ(log.front(), "Late PointerDown");
}

TEST_F(PointerDispatchTest, HiddenOrPassThroughElementsLetThePointerReachWhatIsBelow) {
    GameObject& back = canvas("Back", 0);
    listening(back, "Below", {0, 0, 200, 200});
    GameObject& front = canvas("Front", 1);
    GameObject& top = listening(front, "Top", {0, 0, 200, 200});
    // Asks for the hit element without stepping a frame, so each change below has to count at
    // once.
    auto hitName = [&] {
        engine::Graphic* g = engine().system<engine::UiSystem>().raycast({50, 50});
        return g ? g->gameObject().name : std::string("nothing");
    };
    EXPECT_EQ(hitName(), "Top");
    front.GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(hitName(), "Below");
    front.GetComponent<engine::Canvas>()->SetEnabled(true);
    top.SetActive(false);
    EXPECT_EQ(hitName(), "Below");
    top.SetActive(true);
    top.GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(hitName(), "Below");
    top.GetComponent<engine::Image>()->raycastTarget = true;
    auto& group = front.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    // The group sits on the canvas object, yet it lets the pointer through Top, which lies below
    // it in the tree.
    EXPECT_EQ(hitName(), "Below");
    group.SetEnabled(false);  // a switched-off group has no say
    EXPECT_EQ(hitName(), "Top");
    // With the lower canvas hidden and the group switched on again, no element is left to take the
    // pointer, and raycast returns null.
    back.SetActive(false);
    group.SetEnabled(true);
    EXPECT_EQ(hitName(), "nothing");
}

TEST_F(PointerDispatchTest, DownDragAndUpCarryThePointerAndDragsStayWithThePressedElement) {
    GameObject& ui = canvas("Canvas");
    GameObject& wheel = image(ui, "Wheel", {100, 100, 100, 100}).gameObject();
    std::vector<std::string> seen;
    auto& trigger = wheel.AddComponent<EventTrigger>();
    // Builds a listener that writes event, position, x movement, x of the press and pointer id,
    // with the numbers cut to whole ones. Only the pointer to the label is copied, which is enough
    // because the labels are string literals.
    auto note = [&](const char* what) {
        return [&seen, what](const PointerEventData& e) {
            seen.push_back(std::string(what) + " " + std::to_string(int(e.position.x)) + "," +
                           std::to_string(int(e.position.y)) + " d" + std::to_string(int(e.delta.x)) + " p" +
                           std::to_string(int(e.pressPosition.x)) + " id" + std::to_string(e.pointerId));
        };
    };
    trigger.AddListener(EventTriggerType::PointerDown, note("down"));
    trigger.AddListener(EventTriggerType::Drag, note("drag"));
    trigger.AddListener(EventTriggerType::PointerUp, note("up"));
    trigger.AddListener(EventTriggerType::PointerClick, note("click"));
    // A finger number other than 0 shows that the id is carried into every event rather than
    // assumed.
    input().setTouch(7, {150, 150});
    step();
    step();  // a still finger sends nothing
    input().setTouch(7, {170, 150});
    step();
    // The movement counts from the last position, 400 - 170 = 230, while the press position stays
    // at 150 for the whole drag.
    input().setTouch(7, {400, 150});  // off the wheel: the drag still comes to it
    step();
    input().liftTouch(7);
    step();
    // The release is still reported to the wheel although the finger has left it, but there is no
    // click line, because a click needs the finger to lift over the element it pressed.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 150,150 d0 p150 id7", "drag 170,150 d20 p150 id7",
                                              "drag 400,150 d230 p150 id7", "up 400,150 d0 p150 id7"}));
}

TEST_F(PointerDispatchTest, AClickNeedsDownAndUpOnTheSameButton) {
    GameObject& ui = canvas("Canvas");
    Button& a = button(ui, "A", {0, 0, 100, 100});
    button(ui, "B", {200, 0, 100, 100});
    input().setTouch(0, {50, 50});
    step();
    EXPECT_TRUE(a.isPressed());
    // B is now under the finger but was never pressed, so lifting there clicks neither button.
    input().setTouch(0, {250, 50});
    step();
    EXPECT_FALSE(a.isPressed());  // held, but no longer over it
    input().liftTouch(0);
    step();
    EXPECT_TRUE(log.empty());
    input().setTouch(0, {50, 50});
    step();
    // The finger is still over A, where lifting it would have clicked; only the cancel makes the
    // difference.
    input().cancelTouch(0);  // a cancelled touch never clicks
    step();
    EXPECT_TRUE(log.empty());
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A clicked"}));
}

TEST_F(PointerDispatchTest, OnlyAnInteractableButtonInInteractableGroupsClicks) {
    GameObject& ui = canvas("Canvas");
    GameObject& panel = element(ui, "Panel", {0, 0, 400, 400});
    Button& b = button(panel, "Play", {0, 0, 100, 100});
    b.interactable = false;
    input().setTouch(0, {50, 50});
    step();
    // A disabled button does not even show the press: it stays unpressed and keeps its disabled
    // colour while the finger is down.
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(b.currentColor(), b.disabledColor);
    input().liftTouch(0);
    step();
    EXPECT_TRUE(log.empty());
    b.interactable = true;
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    // The button's own flag is true again here, so the answer must take the group on its parent
    // into account.
    EXPECT_FALSE(b.IsInteractable());
    tap({50, 50});
    EXPECT_TRUE(log.empty());
    group.interactable = true;
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Play clicked"}));
    // Once the finger is gone the button is back to its normal colour; a tap leaves neither a
    // pressed nor a highlighted look behind.
    EXPECT_EQ(b.currentColor(), b.normalColor);
}

TEST_F(PointerDispatchTest, ALabelOnAButtonPassesTheClickToIt) {
    GameObject& ui = canvas("Canvas");
    Button& play = button(ui, "Play", {0, 0, 200, 60});
    // The label covers the whole button, so at no point is the button's own image the topmost
    // element, and a click must be passed up to the parent.
    GameObject& label = element(play.gameObject(), "Label", {0, 0, 200, 60});
    label.AddComponent<engine::Text>().text = "Play";
    EXPECT_EQ(engine().system<engine::UiSystem>().raycast({100, 30})->gameObject().name, "Label");
    // An empty text means the click went through; otherwise the helper returns the reason it could
    // not.
    EXPECT_EQ(UiTesting::click(engine(), "Canvas/Play/Label"), "");
    EXPECT_EQ(log, (std::vector<std::string>{"Play clicked"}));
}

TEST_F(PointerDispatchTest, TheMouseIsAPointerToo) {
    GameObject& ui = canvas("Canvas");
    button(ui, "Play", {0, 0, 100, 100});
    input().setMousePosition({50, 50});
    // Mouse button 0 plays the part of a finger going down, at the position set before it.
    input().setMouseButton(0, true);
    step();
    input().setMouseButton(0, false);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"Play clicked"}));
}

TEST_F(PointerDispatchTest, CanvasGroupAlphaMultipliesDownTheTreeInTheDrawList) {
    GameObject& ui = canvas("Canvas");
    GameObject& panel = element(ui, "Panel", {0, 0, 400, 400});
    GameObject& inner = element(panel, "Inner", {0, 0, 200, 200});
    engine::Image& icon = image(inner, "Icon", {0, 0, 50, 50});
    icon.color = {1, 0, 0, 0.8f};
    panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& innerGroup = inner.AddComponent<engine::CanvasGroup>();
    innerGroup.alpha = 0.5f;
    // Returns -1 when the icon is not in the draw list, a value none of the checks expects, so a
    // missing item fails them.
    auto alphaOf = [&] {
        for (const engine::UiDrawItem& item : engine().system<engine::UiSystem>().drawList())
            if (item.graphic == &icon) return item.color.a;
        return -1.0f;
    };
    // Both groups count: 0.5 * 0.5 = 0.25 on top of the icon's own 0.8, which makes 0.2.
    EXPECT_FLOAT_EQ(alphaOf(), 0.8f * 0.25f);
    innerGroup.ignoreParentGroups = true;
    // The outer group is left out now, so only the inner 0.5 remains: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(alphaOf(), 0.8f * 0.5f);
    inner.GetComponent<engine::CanvasGroup>()->alpha = 3.0f;  // kept within 0..1
    // An alpha of 3 counts as 1, and the outer group is still ignored, so the icon's own 0.8 comes
    // out unchanged.
    EXPECT_FLOAT_EQ(alphaOf(), 0.8f);
}

TEST_F(PointerDispatchTest, TheDrawListTintsAButtonByItsState) {
    GameObject& ui = canvas("Canvas");
    Button& b = button(ui, "Play", {0, 0, 100, 100});
    // The button's image is the only thing drawn, so it is item 0. The tint is a field apart from
    // the item's colour, which the alpha test reads.
    auto tint = [&] { return engine().system<engine::UiSystem>().drawList().at(0).tint; };
    EXPECT_EQ(tint(), b.normalColor);
    input().setTouch(0, {50, 50});
    step();
    EXPECT_EQ(tint(), b.pressedColor);
    // The finger is still down, so disabled has to win over pressed, and without another frame
    // being stepped.
    b.interactable = false;
    EXPECT_EQ(tint(), b.disabledColor);
}

// Each button answers the pointer before the click: lit under a resting mouse, sunk while held.
TEST_F(PointerDispatchTest, AButtonShowsHoverAndPressBeforeTheClick) {
    GameObject& ui = canvas("Canvas");
    Button& a = button(ui, "A", {0, 0, 100, 100});
    Button& b = button(ui, "B", {200, 0, 100, 100});
    // Lies over all of A, so the mouse rests on the label and the hover has to be passed up to the
    // button.
    GameObject& label = element(a.gameObject(), "Label", {0, 0, 100, 100});
    label.AddComponent<engine::Text>().text = "A";
    a.highlightedColor = b.highlightedColor = {0.9f, 0.95f, 1.0f, 1.0f};
    enum class State { Normal, Highlighted, Pressed, Disabled };
    // Disabled is asked first, so it wins whatever the pointer is doing, and pressed comes before
    // highlighted because the pointer is over a held button as well. Each button thus has one
    // state.
    auto stateOf = [](const Button& x) {
        if (x.currentColor() == x.disabledColor) return State::Disabled;
        if (x.isPressed()) return State::Pressed;
        if (x.isHighlighted()) return State::Highlighted;
        return State::Normal;
    };
    struct Case {
        const char* what;
        Vector2 mouse;
        bool held;
        bool aInteractable;
        State a, b;
    };
    // The rows are one continuous movement and must stay in this order: the drag onto A needs the
    // press made on B in the row before, and the release needs that drag. While the button is held
    // from B, A is not highlighted even with the mouse over it.
    const Case cases[] = {
        {"over nothing", {500, 500}, false, true, State::Normal, State::Normal},
        {"resting on A's label", {50, 50}, false, true, State::Highlighted, State::Normal},
        {"resting on B", {250, 50}, false, true, State::Normal, State::Highlighted},
        {"held on B", {250, 50}, true, true, State::Normal, State::Pressed},
        {"dragged from B onto A", {50, 50}, true, true, State::Normal, State::Normal},
        {"released over A", {50, 50}, false, true, State::Highlighted, State::Normal},
        {"resting on a disabled A", {50, 50}, false, false, State::Disabled, State::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.interactable = c.aInteractable;
        input().setMousePosition(c.mouse);
        input().setMouseButton(0, c.held);
        step();
        EXPECT_EQ(stateOf(a), c.a);
        EXPECT_EQ(stateOf(b), c.b);
        // Drawn in tree order: A's image is item 0, its label item 1 and B's image item 2.
        const auto& items = engine().system<engine::UiSystem>().drawList();
        EXPECT_EQ(items.at(0).tint, a.currentColor()) << "the draw list follows the state";
        EXPECT_EQ(items.at(2).tint, b.currentColor());
    }
    // The single press went down on B and up on A, so it belongs to neither.
    EXPECT_TRUE(log.empty()) << "no press went down and up on one button";
}

TEST_F(PointerDispatchTest, NoHoverWithoutAMouseOrWhileItIsCapturedForPlay) {
    GameObject& ui = canvas("Canvas");
    Button& a = button(ui, "A", {0, 0, 100, 100});
    input().setTouch(0, {50, 50});  // a finger is no resting pointer
    step();
    input().liftTouch(0);
    step();
    // The position of the lifted finger must not linger as a hover.
    EXPECT_FALSE(a.isHighlighted());
    input().setMousePosition({50, 50});
    // The first argument identifies who asks for the lock, and the call that gives it up passes
    // the same one.
    input().setCursorLockWanted(this, true);
    step();
    EXPECT_FALSE(a.isHighlighted()) << "a captured mouse has no place on screen";
    input().setCursorLockWanted(this, false);
    step();
    // The mouse was not moved in between, so the hover comes back from the position set before the
    // capture.
    EXPECT_TRUE(a.isHighlighted());
}

// A handler that reaches for something that is gone half-way through.
class FragileScreen : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> panel;
    std::vector<std::string> steps;
    void Open() {
        steps.push_back("started");
        // The test leaves panel unset, so this access fails as a missing reference and the handler
        // ends here: "started" stays in the list and the last entry is not added.
        panel->SetActive(true);
        steps.push_back("never");
    }
    // Makes Open known by name, which is how the test looks it up to fill in the button's call.
    static void describe(engine::Describe<FragileScreen>& d) { d.method("Open", &FragileScreen::Open); }
};

TEST_F(PointerDispatchTest, AMissingReferenceInAClickHandlerIsOneErrorLineAndTheRestRuns) {
    GameObject& ui = canvas("Canvas");
    Button& b = button(ui, "Open", {0, 0, 100, 100});
    auto& screen = make("Screen").AddComponent<FragileScreen>();
    // Adds a call of the kind scene content describes with target and method, next to the listener
    // that button() added from code. One event has to run both.
    b.onClick.calls.push_back({.target = &screen, .method = screen.typeInfo().findMethod("Open")});
    // The helper reports only whether the click reached the button; a handler that fails
    // afterwards shows up in the error lines instead.
    EXPECT_EQ(UiTesting::click(engine(), "Canvas/Open"), "");
    EXPECT_EQ(screen.steps, (std::vector<std::string>{"started"}));
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("Open on 'Screen': missing reference"), std::string::npos)
        << errorLines()[0];
    EXPECT_EQ(log, (std::vector<std::string>{"Open clicked"}));  // the listener after it still ran
    // The target itself gone: one line naming the button.
    engine::Object::Destroy(&screen.gameObject());
    step();
    EXPECT_EQ(UiTesting::click(engine(), "Canvas/Open"), "");
    // The error lines add up over the test, so two means this click added exactly one. With the
    // target gone, the message gives the button's path rather than the target's name.
    ASSERT_EQ(errorLines().size(), 2u);
    EXPECT_NE(errorLines()[1].find("Button.onClick on 'Canvas/Open': missing reference"), std::string::npos)
        << errorLines()[1];
}

TEST_F(PointerDispatchTest, TheClickHelperSaysWhyItCannotReachAnElement) {
    GameObject& ui = canvas("Canvas");
    button(ui, "Play", {0, 0, 100, 100});
    // A later sibling, so it lies above Play. It has no handler of its own and still blocks,
    // because any image that takes the pointer covers what is below.
    image(ui, "Cover", {0, 0, 300, 300});
    EXPECT_EQ(UiTesting::click(engine(), "Canvas/Play"), "'Canvas/Play' is covered by 'Canvas/Cover'");
    EXPECT_EQ(UiTesting::click(engine(), "Canvas/Nope"), "no object at path 'Canvas/Nope'");
    ui.SetActive(false);
    // The object is still found by its path, so the reason differs from the one for a wrong path:
    // no element under the point can be hit.
    EXPECT_NE(UiTesting::click(engine(), "Canvas/Play").find("nothing takes the pointer"), std::string::npos);
    EXPECT_TRUE(log.empty());
}

}  // namespace

namespace {

// Another service whose own frame work wakes the first canvas of the game, as a contact callback
// that shows a panel would.
class PanelOpener : public engine::EngineSystem {
  public:
    explicit PanelOpener(engine::Engine& e) : engine_(e) {}
    void afterFixedUpdate(float) override {
        // Set on the first call, so one panel is made however many fixed updates follow.
        if (opened_) return;
        opened_ = true;
        engine::GameObject& panel = engine::GameObject::Create("Panel");
        // This test makes no canvas of its own, so this is the first. Waking it brings in the
        // UiSystem while the engine is still calling afterFixedUpdate on its systems.
        panel.AddComponent<engine::Canvas>();
        panel.AddComponent<engine::Image>();
    }
    engine::Engine& engine_;
    bool opened_ = false;
};

// A service after the opener, which must still get its step.
class StepCounter : public engine::EngineSystem {
  public:
    void afterFixedUpdate(float) override { ++steps; }
    int steps = 0;
};

TEST_F(PointerDispatchTest, ACanvasFirstWakingInsideAnotherServicesWorkBringsTheUiInSafely) {
    // The opener is added before the counter, so the counter's turn comes after the UiSystem has
    // arrived in the middle of the round.
    engine().addSystem<PanelOpener>(engine());
    auto& counter = engine().addSystem<StepCounter>();
    step();
    ASSERT_NE(engine().findSystem<engine::UiSystem>(), nullptr);
    // Exactly one: a round upset by the new system could have left the counter out or called it
    // twice.
    EXPECT_EQ(counter.steps, 1);
    // A second frame with a touch shows the late system taking part in normal frames, with the
    // panel now the element under the finger.
    input().setTouch(0, {640, 360});
    step();
    EXPECT_EQ(engine().system<engine::UiSystem>().raycast({640, 360})->gameObject().name, "Panel");
}

}  // namespace
