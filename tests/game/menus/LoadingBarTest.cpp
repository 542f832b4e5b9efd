/*
 * Runs the loading bar behaviour on two hand-made fill images and counts frames until the level
 * scene becomes active. The first image acts as the progress that triggers the activation, while
 * the second only fills alongside it.
 */
#include <string>

#include "game/menus/LoadingBarHandler.h"
#include "game/shared/Scenes.h"
#include "platform/content/SceneManager.h"
#include "platform/ui/Image.h"
#include "tests/support/BuildListTest.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::Ref;
using game::LoadingBarHandler;

class LoadingBarTest : public testing_support::BuildListTest {
  protected:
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
    // Stops one frame short: 124 steps of 0.008 make 0.992. The comparison allows a tolerance
    // because repeated float additions do not land exactly on that value.
    for (int frame = 1; frame <= 124; ++frame) step();
    EXPECT_EQ(activeScene(), "Objective");
    EXPECT_NEAR(fillOf(bar.fillBar), 0.992f, 1e-4f);
    EXPECT_NEAR(fillOf(bar.fillBar1), 0.992f, 1e-4f) << "the second image fills at the same rate";
    step();
    EXPECT_EQ(activeScene(), "Level");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, game::Scenes::LevelIndex);
}

TEST_F(LoadingBarTest, OnlyTheFirstImageDecidesTheActivation) {
    LoadingBarHandler& bar = openBar(1.0f);
    // Long enough to show that a full second image triggers nothing, yet far below the 125 frames
    // the first image needs.
    for (int frame = 1; frame <= 60; ++frame) step();
    EXPECT_EQ(fillOf(bar.fillBar1), 1.0f) << "the image clamps its fill";
    EXPECT_EQ(activeScene(), "Objective");
}

}  // namespace
