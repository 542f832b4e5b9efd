/*
 * Drives the level selection behaviour through a fixture that opens its scene, adds a click
 * object, an ad service and a configurable row of lock covers, and then steps frames. The stored
 * LevelRequested value decides in the first step which covers stay, while a chosen level leaves
 * through the static levelnumber. Button handlers are called by name, and the scene change they
 * schedule is checked just before and exactly at 2 s.
 */
#include <string>
#include <vector>

#include "game/menus/LevelSelectionManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/BuildListTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using game::LevelSelectionManager;

class LevelSelectionManagerTest : public testing_support::BuildListTest {
  protected:
    // Nothing is stepped here, so a test must call step() before it can see what the behaviour
    // does at start. The covers are added in level order, which makes LevelLocked[i] the cover of
    // level i + 1.
    LevelSelectionManager& openSelection(int covers = 10) {
        open("LevelSelection");
        makeClickObject();
        makeQuietAds();
        auto& selection = make("Selection").AddComponent<LevelSelectionManager>();
        for (int i = 0; i < covers; ++i)
            selection.LevelLocked.emplace_back(&make("Lock" + std::to_string(i + 1)));
        selection.LoadingImage = Ref<GameObject>(&make("Loading", false));
        return selection;
    }
    static int coversShown(const LevelSelectionManager& selection) {
        int shown = 0;
        for (const auto& cover : selection.LevelLocked) shown += cover->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(LevelSelectionManagerTest, LockCoversFollowLevelRequested) {
    struct Case {
        int requested;
        // Each requested level removes one cover from the front, so 3 of 10 leaves 7. The value 14
        // exceeds the number of covers and must end at 0 without running past the list.
        int shown;
    } cases[] = {{0, 10}, {3, 7}, {10, 0}, {14, 0}};
    for (const Case& c : cases) {
        // Stored before the scene opens, because the covers are set during the step that follows.
        PlayerPrefs::SetInt("LevelRequested", c.requested);
        LevelSelectionManager& selection = openSelection();
        step();
        EXPECT_EQ(coversShown(selection), c.shown) << "LevelRequested " << c.requested;
        if (c.requested == 3) {
            EXPECT_FALSE(selection.LevelLocked[2]->activeSelf());
            EXPECT_TRUE(selection.LevelLocked[3]->activeSelf()) << "the first covers go, in level order";
        }
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(LevelSelectionManagerTest, StartResumesAPausedGame) {
    engine::Time::SetTimeScale(0);
    engine::AudioListener::pause = true;
    openSelection();
    step();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(LevelSelectionManagerTest, ALevelButtonStoresItsLevelAndLoadsTheObjective2sLater) {
    LevelSelectionManager& selection = openSelection();
    step();
    selection.CallMethod("LoadLevel", std::string("7"));
    EXPECT_EQ(lineCount(kInterstitialLine), 1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(LevelSelectionManager::levelnumber, 7);
    EXPECT_TRUE(selection.LoadingImage->activeSelf());
    // 1.98 s and 0.02 s add up to the 2 s delay, so the load may happen neither a frame early nor
    // a frame late.
    runFor(1.98);
    EXPECT_EQ(activeScene(), "LevelSelection");
    runFor(0.02);
    EXPECT_EQ(activeScene(), "Objective");
}

TEST_F(LevelSelectionManagerTest, ABadLevelArgumentStopsAfterTheAdAndTheClick) {
    // "3a" and "1.5" start with a valid digit and fail only on what follows it; the last one is
    // all digits but exceeds a 32-bit int.
    for (const char* bad : {"", "three", "3a", "1.5", " ", "99999999999"}) {
        // A value that none of the arguments could produce, so an overwritten level would show.
        LevelSelectionManager::levelnumber = 4;
        LevelSelectionManager& selection = openSelection();
        step();
        // Counted anew in each round, so the checks hold whether or not earlier rounds are still
        // in the totals.
        const int adsBefore = lineCount(kInterstitialLine);
        const int clicksBefore = clicks();
        selection.CallMethod("LoadLevel", std::string(bad));
        EXPECT_EQ(lineCount(kInterstitialLine), adsBefore + 1) << bad;
        EXPECT_EQ(clicks(), clicksBefore + 1) << bad;
        EXPECT_EQ(LevelSelectionManager::levelnumber, 4) << bad;
        EXPECT_FALSE(selection.LoadingImage->activeSelf()) << bad;
        EXPECT_TRUE(hasErrorStartingWith("LoadLevel: '" + std::string(bad) + "' is not a level number"))
            << bad;
        // Runs past the 2 s delay, so a load scheduled in spite of the error would be caught.
        runFor(2.5);
        EXPECT_EQ(activeScene(), "LevelSelection") << bad;
    }
}

TEST_F(LevelSelectionManagerTest, ParseLevelTakesWholeDecimalNumbersOnly) {
    int out = 0;
    EXPECT_TRUE(LevelSelectionManager::ParseLevel("10", out));
    EXPECT_EQ(out, 10);
    EXPECT_TRUE(LevelSelectionManager::ParseLevel("-2", out));
    EXPECT_EQ(out, -2);
    EXPECT_TRUE(LevelSelectionManager::ParseLevel("+3", out));
    EXPECT_EQ(out, 3);
    // One sign is allowed but needs digits after it; "0x3" fails after its 0 and "3 " on the
    // trailing space.
    for (const char* bad : {"", "+", "0x3", "3 ", "+-3"})
        EXPECT_FALSE(LevelSelectionManager::ParseLevel(bad, out)) << bad;
}

TEST_F(LevelSelectionManagerTest, BackLoadsTheMainMenuIndex2sLater) {
    LevelSelectionManager& selection = openSelection();
    step();
    selection.CallMethod("Back");
    EXPECT_EQ(lineCount(kInterstitialLine), 1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(selection.LoadingImage->activeSelf());
    runFor(1.98);
    EXPECT_EQ(activeScene(), "LevelSelection");
    runFor(0.02);
    EXPECT_EQ(activeScene(), "MainMenu");
}

}  // namespace
