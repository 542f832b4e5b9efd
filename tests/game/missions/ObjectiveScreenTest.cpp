/*
 * Checks the objective screen: a static level number picks its text, the OK method hides the
 * banner and shows the loading object, and the back method loads another scene. The level is set
 * before the screen's first step, and the buttons are driven by method name.
 */
#include <string>

#include "game/menus/LevelSelectionManager.h"
#include "game/missions/objectivemanager.h"
#include "platform/ads/BannerView.h"
#include "platform/ui/Text.h"
#include "tests/support/BuildListTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::LevelSelectionManager;
using game::objectivemanager;

class ObjectiveScreenTest : public testing_support::BuildListTest {
  protected:
    objectivemanager& openScreen(int level) {
        LevelSelectionManager::levelnumber = level;
        open("Objective");
        auto& screen = make("Objective").AddComponent<objectivemanager>();
        screen.objectives = {"first", "second", "third"};
        auto& text = make("Text").AddComponent<engine::Text>();
        text.text = "as authored";
        screen.objecttext = Ref<engine::Text>(&text);
        screen.Loading = Ref<GameObject>(&make("Loading", false));
        step();
        return screen;
    }
};

TEST_F(ObjectiveScreenTest, ShowsTheChosenLevelsObjectiveOrLeavesTheTextAlone) {
    struct Case {
        int level;
        const char* text;
    } cases[] = {{1, "first"}, {3, "third"}, {4, "as authored"}, {0, "as authored"}};
    // Levels count from one, so 1 reads entry 0 and 3 reads entry 2. Levels 4 and 0 fall outside
    // the three entries and keep the authored text.
    for (const Case& c : cases) EXPECT_EQ(openScreen(c.level).objecttext->text, c.text) << c.level;
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(ObjectiveScreenTest, OkHidesTheBannerAndShowsTheLoadingBar) {
    open("MainMenu");
    game::AdsManager& ads = startAds();
    ASSERT_TRUE(ads.bannerAdView);
    // Shown first, so that the later check proves the OK method hid it.
    ads.ShowBanner();

    objectivemanager& screen = openScreen(2);
    screen.CallMethod("oktbn");
    EXPECT_FALSE(ads.bannerAdView->isShown());
    EXPECT_TRUE(screen.Loading->activeSelf());
}

TEST_F(ObjectiveScreenTest, BackLoadsTheSceneOneBelow) {
    objectivemanager& screen = openScreen(1);
    screen.CallMethod("backbtn");
    step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 4);
}

}  // namespace
