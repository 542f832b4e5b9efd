/*
 * Tests level selection from scene content instead of objects built in code. The fixture writes a
 * JSON scene in which buttons name their target object, component, method and argument, and the
 * tests click those buttons by path. A click thus passes through the UI and the registered types
 * before it reaches LoadLevel or Back, and the scene change follows 2 s later.
 */
#include <string>

#include "game/menus/LevelSelectionManager.h"
#include "game/menus/MenusTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiTesting.h"
#include "tests/support/BuildListTest.h"

namespace {

using engine::GameObject;
using engine::UiTesting;
using game::LevelSelectionManager;

// Anchors and pivot sit at the lower left, so x is the button's left edge: 100 gives 100 to 180
// and 300 gives 300 to 380, without overlap. The call is pasted in as raw JSON and must be a
// complete object.
std::string levelButton(const std::string& name, int x, const std::string& call) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [)" +
           std::to_string(x) + R"(, 100], "sizeDelta": [80, 80]},
        {"type": "Image"},
        {"type": "Button", "onClick": [)" +
           call + R"(]}]})";
}

// Level selection as content wires it: the behaviour's names, a button argument and the tag.
class MenuContentTest : public testing_support::BuildListTest {
  protected:
    MenuContentTest() {
        // The scene names its components by type, so the types are registered before the folder
        // starts and any scene is opened.
        game::registerMenusTypes(engine::TypeRegistry::global());
        folder.write("assets.json", R"({"clips": {"Click": {"duration": 0.05}}})");
        const std::string select =
            R"({"target": "Selection", "component": "LevelSelectionManager", "method": "LoadLevel", "argument": "3"})";
        const std::string back =
            R"({"target": "Selection", "component": "LevelSelectionManager", "method": "Back"})";
        // Selection refers to covers by path although Canvas is declared after it, so the
        // references cannot depend on the order of the objects.
        folder.writeScene("LevelSelection", R"({"objects": [
            {"name": "Click", "tag": "ButtonClick",
             "components": [{"type": "AudioSource", "clip": "Click", "playOnAwake": false}]},
            {"name": "Selection", "components": [{"type": "LevelSelectionManager",
               "LevelLocked": ["Canvas/Lock1", "Canvas/Lock2", "Canvas/Lock3"], "LoadingImage": "Canvas/Loading"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                )" + levelButton("Level3", 100, select) +
                                                ",\n" + levelButton("Back", 300, back) + R"(,
                {"name": "Lock1"}, {"name": "Lock2"}, {"name": "Lock3"},
                {"name": "Loading", "active": false}]}]})");
        folder.start();
    }
};

TEST_F(MenuContentTest, ALevelButtonInContentChoosesItsLevel) {
    // Two requested levels clear Lock1 and Lock2 and leave Lock3, the boundary that the first
    // checks look at.
    engine::PlayerPrefs::SetInt("LevelRequested", 2);
    open("LevelSelection");
    makeQuietAds();
    step();
    EXPECT_FALSE(UiTesting::find(engine(), "Canvas/Lock2")->activeSelf());
    EXPECT_TRUE(UiTesting::find(engine(), "Canvas/Lock3")->activeSelf());

    // Lock3 is still active here, but it is a bare object without an image, so it does not keep
    // the click from the button.
    ASSERT_EQ(UiTesting::click(engine(), "Canvas/Level3"), "");
    EXPECT_EQ(LevelSelectionManager::levelnumber, 3);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(lineCount(kInterstitialLine), 1);
    EXPECT_TRUE(UiTesting::find(engine(), "Canvas/Loading")->activeSelf());
    runFor(2.0);
    EXPECT_EQ(activeScene(), "Objective");
    // front() is evaluated only when the check fails, and then the list has at least one line.
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(MenuContentTest, BackInContentReturnsToTheMainMenu) {
    open("LevelSelection");
    makeQuietAds();
    step();
    ASSERT_EQ(UiTesting::click(engine(), "Canvas/Back"), "");
    EXPECT_EQ(LevelSelectionManager::levelnumber, 0);
    runFor(2.0);
    EXPECT_EQ(activeScene(), "MainMenu");
}

}  // namespace
