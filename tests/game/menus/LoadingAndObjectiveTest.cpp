/*
 * Checks the two behaviours of the objective scene: a loading bar that fills frame by frame and
 * then activates the level scene, and a screen that shows the objective of the chosen level. Each
 * fixture builds its scene by hand and returns the behaviour under test. The level reaches the
 * screen through the static levelnumber, which therefore has to be set before the first step.
 */
#include <string>

#include "game/core/LevelSelectionManager.h"
#include "game/menus/LoadingBarHandler.h"
#include "game/menus/objectivemanager.h"
#include "game/shared/Scenes.h"
#include "platform/ads/BannerView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/MenuSceneTest.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::Ref;
using game::LevelSelectionManager;
using game::LoadingBarHandler;
using game::objectivemanager;

class LoadingBarTest : public menus_testing::MenuSceneTest {
  protected:
    // The second image's starting fill is adjustable so that a test can have it full while the
    // first is still filling.
    LoadingBarHandler& openBar(float secondStart = 0) {
        open("Objective");
        GameObject& first = make("Fill");
        GameObject& second = make("Fill1");
        first.AddComponent<Image>().SetFillAmount(0);
        second.AddComponent<Image>().SetFillAmount(secondStart);
        auto& bar = make("Bar").AddComponent<LoadingBarHandler>();
        bar.fillBar = Ref<GameObject>(&first);
        bar.fillBar1 = Ref<GameObject>(&second);
        return bar;
    }
    static float fillOf(const Ref<GameObject>& bar) { return bar->GetComponent<Image>()->fillAmount(); }
};

TEST_F(LoadingBarTest, TheLevelSceneActivatesAfter125FramesAtTheEarliest) {
    LoadingBarHandler& bar = openBar();
    // The fill grows by 0.008 a frame: 124 frames give 0.992, and the 125th reaches 1.
    for (int frame = 1; frame <= 124; ++frame) step();
    EXPECT_EQ(activeScene(), "Objective");
    EXPECT_NEAR(fillOf(bar.fillBar), 0.992f, 1e-4f);
    EXPECT_NEAR(fillOf(bar.fillBar1), 0.992f, 1e-4f) << "the second image fills at the same rate";
    step();
    EXPECT_EQ(activeScene(), "Level");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, game::Scenes::LevelIndex);
}

// After 60 frames the first image is only at about 0.48, so the full second image would be the
// only possible cause of a scene change.
TEST_F(LoadingBarTest, OnlyTheFirstImageDecidesTheActivation) {
    LoadingBarHandler& bar = openBar(1.0f);
    for (int frame = 1; frame <= 60; ++frame) step();
    EXPECT_EQ(fillOf(bar.fillBar1), 1.0f) << "the image clamps its fill";
    EXPECT_EQ(activeScene(), "Objective");
}

class ObjectiveScreenTest : public menus_testing::MenuSceneTest {
  protected:
    objectivemanager& openScreen(int level) {
        LevelSelectionManager::levelnumber = level;
        open("Objective");
        auto& screen = make("Objective").AddComponent<objectivemanager>();
        screen.objectives = {"first", "second", "third"};
        auto& text = make("Text").AddComponent<engine::Text>();
        // A preset text tells "left alone" apart from "written as empty".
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
        // Levels count from 1, so level 3 reads objectives[2]. Level 4 lies past the three entries
        // and level 0 before them.
        const char* text;
    } cases[] = {{1, "first"}, {3, "third"}, {4, "as authored"}, {0, "as authored"}};
    for (const Case& c : cases) EXPECT_EQ(openScreen(c.level).objecttext->text, c.text) << c.level;
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(ObjectiveScreenTest, OkHidesTheBannerAndShowsTheLoadingBar) {
    open("MainMenu");
    game::AdsManager& ads = startAds();
    // Stops the test here, since the lines below dereference the banner.
    ASSERT_TRUE(ads.bannerAdView);
    ads.ShowBanner();

    // Opens another scene, so the ad service started in the main menu has to outlive the change
    // for the banner checks to mean anything.
    objectivemanager& screen = openScreen(2);
    screen.CallMethod("oktbn");
    EXPECT_FALSE(ads.bannerAdView->isShown());
    EXPECT_TRUE(screen.Loading->activeSelf());
}

TEST_F(ObjectiveScreenTest, BackLoadsTheSceneOneBelow) {
    objectivemanager& screen = openScreen(1);
    screen.CallMethod("backbtn");
    step();
    // Objective has index 5 in the fixture's build list, so one below is 4.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 4);
}

}  // namespace
