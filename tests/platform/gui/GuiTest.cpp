/*
 * Checks the immediate-mode GUI by reading back the commands that a pass recorded. Hud draws in
 * OnGUI, once per engine step; a test sets its fields, steps the engine and looks at the last
 * pass. Presses are queued between steps and answered by the button call in the next pass, so a
 * test needs a step to draw, then a press, then another step. The final test takes style and HUD
 * from scene content instead and also checks the errors for bad style keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GUISkin.h"
#include "platform/gui/GuiSystem.h"
#include "tests/platform/content/ContentFolder.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Color;
using engine::GUI;
using engine::GuiCommand;
using engine::GuiCommandKind;
using engine::GuiSystem;
using engine::Rect;
using engine::TextAnchor;

// A small HUD: a faded score label, a texture, and a pause screen with two buttons.
class Hud : public engine::Behaviour {
  public:
    engine::Ref<engine::Texture> logo;
    engine::Ref<engine::GUISkin> skin;
    bool paused = false;
    bool inSafeArea = false;
    int resumes = 0;
    std::vector<int> passes;

    void OnGUI() override {
        passes.push_back(engine::Time::frameCount());
        // Opened before anything is drawn, so that the rectangles below are measured from the
        // corner of the safe area.
        if (inSafeArea) GUI::BeginArea(GUI::SafeArea());
        if (skin) GUI::SetSkin(*skin);
        // Must follow SetSkin: it changes the skin in use for this pass and so wins over a size
        // that came from content.
        GUI::skin().label.fontSize = 30;
        GUI::Label(Rect(20, 20, 200, 50), "Kills 3");
        GUI::SetColor(Color(1, 1, 1, 0.7f));
        GUI::DrawTexture(Rect(10, 10, 64, 64), logo);
        if (!paused) return;
        GUI::skin().label.alignment = TextAnchor::MiddleCenter;
        GUI::Label(Rect(0, 370, 1280, 30), "Pause");
        // True in one pass per press. Clearing paused takes effect from the next pass, and "Main
        // menu" is still drawn in this one.
        if (GUI::Button(Rect(490, 410, 300, 40), "Resume")) {
            paused = false;
            ++resumes;
        }
        GUI::Button(Rect(490, 460, 300, 40), "Main menu");
    }
    // Lets scene content set the skin by name; the remaining fields are set from the tests.
    static void describe(engine::Describe<Hud>& d) { d.field("skin", &Hud::skin); }
};

class GuiTest : public testing_support::EngineTest {
  protected:
    GuiSystem& gui() { return engine().system<GuiSystem>(); }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const GuiCommand& c : gui().lastPass()) out.push_back(c.text);
        return out;
    }
};

TEST_F(GuiTest, EachPassRecordsWhatWasDrawnWithItsStyleAndColour) {
    engine::Texture logo("Logo");
    auto& hud = make("HUD").AddComponent<Hud>();
    hud.logo = &logo;
    hud.paused = true;
    step();
    const auto& pass = gui().lastPass();
    ASSERT_EQ(pass.size(), 5u);
    // Two commands come before the pause check and three after it. The texture has no text and
    // shows up as an empty string.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Kills 3", "", "Pause", "Resume", "Main menu"}));
    EXPECT_EQ(pass[0].kind, GuiCommandKind::Label);
    EXPECT_EQ(pass[0].rect, Rect(20, 20, 200, 50));
    EXPECT_EQ(pass[0].fontSize, 30);
    // A command keeps the style as it was when drawn, so the later switch to MiddleCenter does not
    // reach back to this label.
    EXPECT_EQ(pass[0].alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(pass[0].textColor, Color::white());
    EXPECT_EQ(pass[1].kind, GuiCommandKind::Texture);
    EXPECT_EQ(pass[1].texture.get(), &logo);
    EXPECT_FLOAT_EQ(pass[1].color.a, 0.7f);  // the GUI colour's alpha tints what follows
    EXPECT_EQ(pass[2].alignment, TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(pass[2].textColor.a, 0.7f);
    EXPECT_EQ(pass[3].kind, GuiCommandKind::Button);
    EXPECT_EQ(pass[3].alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(pass[3].pressed);
}

TEST_F(GuiTest, ColourAndSkinStartAfreshEveryPass) {
    auto& hud = make("HUD").AddComponent<Hud>();
    step();
    // OnGUI changed both colour and skin during the step, so these checks show that neither change
    // outlasts the pass.
    EXPECT_EQ(GUI::color(), Color::white());
    EXPECT_EQ(GUI::skin(), engine::GUISkinData{});
    step();
    // The label comes before SetColor, so it is drawn white again.
    EXPECT_EQ(gui().lastPass().at(0).textColor, Color::white());
    // One pass per frame: the frame count was 1 and then 2.
    EXPECT_EQ(hud.passes, (std::vector<int>{1, 2}));
    // An empty texture reference draws nothing.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Kills 3"}));
}

TEST_F(GuiTest, APressedButtonAnswersTrueOnceInTheNextPass) {
    auto& hud = make("HUD").AddComponent<Hud>();
    hud.paused = true;
    step();
    // Only queues the press. The answer comes when OnGUI next draws the button, so resumes is
    // still 0 before the step.
    gui().pressButton("Resume");
    EXPECT_EQ(hud.resumes, 0);
    step();
    EXPECT_EQ(hud.resumes, 1);
    EXPECT_FALSE(hud.paused);
    EXPECT_TRUE(gui().missedPresses().empty());
    // Shows the pause screen again, so that the button is asked a second time and find("Resume")
    // has a command to return.
    hud.paused = true;
    step();
    EXPECT_EQ(hud.resumes, 1);  // one press, one answer
    EXPECT_FALSE(gui().find("Resume")->pressed);
}

TEST_F(GuiTest, APressFindsAButtonByPointOrIsReportedMissed) {
    auto& hud = make("HUD").AddComponent<Hud>();
    hud.paused = true;
    step();
    gui().pressAt({500, 420});  // inside "Resume"
    step();
    EXPECT_EQ(hud.resumes, 1);
    hud.paused = true;
    gui().pressButton("Resme");
    gui().pressAt({10, 700});
    step();
    EXPECT_EQ(hud.resumes, 1);
    // Presses that met no button are listed after the pass that looked for them, by text or by
    // point, and the next pass drops them.
    EXPECT_EQ(gui().missedPresses(), (std::vector<std::string>{"Resme", "at (10, 700)"}));
    step();
    EXPECT_TRUE(gui().missedPresses().empty());
}

// A HUD laid out in the safe area moves below a banner's strip, and its buttons are pressed where
// they are drawn.
TEST_F(GuiTest, AHudInTheSafeAreaKeepsClearOfAReservedStrip) {
    engine::Screen::SetSize(1280, 720);
    int strip = 50;
    // Reads strip by reference, so a later change to it counts without setting the reserver again.
    // The test itself is the key under which the reserver is set and removed.
    engine::Screen::SetEdgeReserver(this, [&strip] { return engine::ScreenEdges{.top = strip}; });
    auto& hud = make("HUD").AddComponent<Hud>();
    hud.paused = true;
    hud.inSafeArea = true;
    step();
    // The label moves from y 20 to 20 + 50 = 70, and the safe area keeps 720 - 50 = 670 of the
    // height.
    EXPECT_EQ(gui().lastPass().at(0).rect, Rect(20, 70, 200, 50));
    EXPECT_EQ(GUI::SafeArea(), Rect(0, 50, 1280, 670));
    gui().pressAt({500, 420});  // where "Resume" would be without the strip
    step();
    EXPECT_EQ(hud.resumes, 0);
    hud.paused = true;
    // "Resume" now spans y 460 to 500, so the press at 420 missed it and this one at 470 hits.
    gui().pressAt({500, 470});
    step();
    EXPECT_EQ(hud.resumes, 1);
    // The strip gone, the HUD is back at the top; a pass that opens no area draws from the corner.
    strip = 0;
    hud.inSafeArea = false;
    step();
    EXPECT_EQ(gui().lastPass().at(0).rect, Rect(20, 20, 200, 50));
    // Removed before strip goes out of scope, because the reserver holds a reference to it.
    engine::Screen::SetEdgeReserver(this, {});
}

class LockedMenu : public engine::Behaviour {
  public:
    int clicks = 0;
    void OnGUI() override {
        GUI::SetEnabled(false);
        // While disabled, the button is still drawn and recorded, but it answers false even with a
        // press waiting for it.
        if (GUI::Button(Rect(0, 0, 100, 40), "Locked")) ++clicks;
    }
};

TEST_F(GuiTest, ADisabledButtonCannotBePressed) {
    auto& menu = make("Menu").AddComponent<LockedMenu>();
    gui().pressButton("Locked");
    step();
    EXPECT_EQ(menu.clicks, 0);
    EXPECT_FALSE(gui().find("Locked")->enabled);
}

TEST(GuiSkinContent, ASkinFromContentStylesTheControls) {
    // The scene names the component type "Hud", so that name has to be registered before the load.
    engine::TypeRegistry::global().add<Hud>("Hud");
    testing_support::ContentFolder folder;
    folder.writeProject({"Air"});
    folder.writeScene("Air", R"({"objects": [
        {"name": "Skin", "components": [{"type": "GUISkin",
            "label": {"textColor": "#FF0000", "alignment": "UpperRight"},
            "button": {"fontSize": 22}}]},
        {"name": "HUD", "components": [{"type": "Hud", "skin": "Skin"}]}]})");
    engine::Engine& e = folder.start();
    std::string error;
    ASSERT_TRUE(e.system<engine::SceneManager>().loadNow("Air", error)) << error;
    engine::GameObject::Find("HUD")->GetComponent<Hud>()->paused = true;
    e.step(0.02);
    const GuiSystem& gui = e.system<GuiSystem>();
    // The label is drawn while the GUI colour is still white, so the red of the skin comes through
    // untinted.
    EXPECT_EQ(gui.find("Kills 3")->textColor, Color::red());
    EXPECT_EQ(gui.find("Kills 3")->fontSize, 30);  // the behaviour's own change on top of the skin
    EXPECT_EQ(gui.find("Kills 3")->alignment, TextAnchor::UpperRight);
    EXPECT_EQ(gui.find("Resume")->fontSize, 22);
    EXPECT_EQ(gui.find("Resume")->alignment, TextAnchor::MiddleCenter);  // unnamed keys keep their values

    // Two mistakes in one component: an unknown key and a number where a style belongs. The load
    // fails and the error text has to name both, not just the first.
    folder.writeScene("Air", R"({"objects": [{"name": "Skin", "components": [{"type": "GUISkin",
        "label": {"colour": "#FF0000"}, "box": 3}]}]})");
    EXPECT_FALSE(e.system<engine::SceneManager>().loadNow("Air", error));
    EXPECT_NE(error.find("component 'GUISkin', field 'label': unknown style key 'colour'"), std::string::npos)
        << error;
    EXPECT_NE(error.find("field 'box': expected a style"), std::string::npos) << error;
}

}  // namespace
