/*
 * Exercises the robot selection screen: a turntable that alternates between a robot and its car,
 * browsing, buying with stored cash, and leaving for another scene. The fixture fills every
 * reference of the behaviour and steps once, so a test starts with the screen already running.
 * Transformer and Car are parallel lists tied together by the active index. Cash, ownership and
 * the selected robot live in PlayerPrefs, which is where a test sets its starting cash and reads
 * the results.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/menus/PlayerSelectionTranformation.h"
#include "platform/assets/Material.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/support/BuildListTest.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::PlayerPrefs;
using engine::Ref;
using game::PlayerSelectionTranformation;

class GarageTest : public testing_support::BuildListTest {
  protected:
    GarageTest() {
        // The loop goes over the addresses of the owning pointers so that it can fill the members
        // themselves. Afterwards only the two sources get distinct values, which makes a copy into
        // the main materials visible.
        for (auto* m : {&main, &main1, &source, &source1}) *m = std::make_unique<Material>("m");
        source->color = engine::Color{1, 0, 0, 1};
        source1->smoothness = 0.9f;
    }

    // Cash and time scale must be set before this call, because it ends with the step in which the
    // behaviour starts. The delays in the tests are counted from that step.
    PlayerSelectionTranformation& openGarage() {
        open("PlayerSelection");
        makeClickObject();
        GameObject& fade = make("Fade");
        auto& fadeSound = fade.AddComponent<engine::AudioSource>();
        fadeSound.playOnAwake = false;
        fadeSound.clip = Ref<engine::AudioClip>(fadeClip.get());
        auto& g = make("Garage").AddComponent<PlayerSelectionTranformation>();
        for (int i = 0; i < 4; ++i) {
            // Robot and car are added in pairs, so the same index means the same figure in both
            // lists.
            g.Transformer.emplace_back(&make("Robot" + std::to_string(i)));
            g.Car.emplace_back(&make("Car" + std::to_string(i)));
        }
        g.PurchaseGUI = Ref<GameObject>(&make("Purchase", false));
        g.InsufficientCashGUI = Ref<GameObject>(&make("NoCash", false));
        g.PlayerCashText = Ref<engine::Text>(&make("Cash").AddComponent<engine::Text>());
        g.PlayerCostText = Ref<engine::Text>(&make("Cost").AddComponent<engine::Text>());
        g.SelectButton = Ref<GameObject>(&make("Select"));
        g.BuyButton = Ref<GameObject>(&make("BuyButton"));
        g.LoadingImage = Ref<GameObject>(&make("Loading", false));
        g.LoadimgText = Ref<GameObject>(&make("LoadingText", false));
        g.FadeImage = Ref<GameObject>(&fade);
        g.mainhelimat = Ref<Material>(main.get());
        g.mainhelimat1 = Ref<Material>(main1.get());
        g.helimat = Ref<Material>(source.get());
        g.helimat1 = Ref<Material>(source1.get());
        step();
        return g;
    }

    // Which model shows for each robot: 'R' robot, 'C' car, '-' none.
    static std::string shown(const PlayerSelectionTranformation& g) {
        std::string out;
        // '2' means that both models show at once; no test expects it, so an overlap fails the
        // comparison. Car is read at the robot's index and must not be shorter than Transformer
        // here.
        for (size_t i = 0; i < g.Transformer.size(); ++i)
            out += g.Transformer[i]->activeSelf() ? (g.Car[i]->activeSelf() ? '2' : 'R')
                                                  : (g.Car[i]->activeSelf() ? 'C' : '-');
        return out;
    }
    // Filters by clip name, so button clicks in the same record are left out.
    int fadeSounds() {
        int n = 0;
        for (const auto& r : engine().system<engine::AudioSystem>().played()) n += r.clip == "Fade" ? 1 : 0;
        return n;
    }

    std::unique_ptr<engine::AudioClip> fadeClip = std::make_unique<engine::AudioClip>("Fade");
    std::unique_ptr<Material> main, main1, source, source1;
};

TEST_F(GarageTest, StartShowsTheFirstRobotCopiesMaterialsAndResumesTime) {
    // A stopped clock from before the scene opens; with it left at 0 the screen would start
    // frozen.
    engine::Time::SetTimeScale(0);
    PlayerPrefs::SetInt("PlayerCash", 700);
    PlayerSelectionTranformation& g = openGarage();
    EXPECT_EQ(shown(g), "R---");
    EXPECT_EQ(g.activeIndex(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(main->color, source->color);
    EXPECT_EQ(main1->smoothness, 0.9f);
    EXPECT_EQ(g.PlayerCashText->text, "700$");
    EXPECT_EQ(g.PlayerCostText->text, "0$");
    EXPECT_TRUE(g.SelectButton->activeSelf());
    EXPECT_FALSE(g.BuyButton->activeSelf());
}

TEST_F(GarageTest, TurntableAlternatesEveryTwoSecondsWithTheSoundASecondBefore) {
    PlayerSelectionTranformation& g = openGarage();  // Start ran in this frame
    // Counted from opening, the sound comes at 1, 3 and 5 s and the model changes at 2, 4 and 6 s.
    // The short runs of 0.98 and 0.02 s pin the first of each to its frame.
    runFor(0.98);
    EXPECT_EQ(fadeSounds(), 0);
    runFor(0.02);
    EXPECT_EQ(fadeSounds(), 1) << "sound 1 s after opening";
    EXPECT_EQ(shown(g), "R---");
    runFor(0.98);
    EXPECT_EQ(shown(g), "R---");
    runFor(0.02);
    EXPECT_EQ(shown(g), "C---");
    runFor(1.0);
    EXPECT_EQ(fadeSounds(), 2);
    EXPECT_EQ(shown(g), "C---");
    runFor(1.0);
    EXPECT_EQ(shown(g), "R---");
    runFor(2.0);
    EXPECT_EQ(shown(g), "C---");
    EXPECT_EQ(fadeSounds(), 3);
}

TEST_F(GarageTest, BrowsingWrapsAndCarriesTheTurntablePhase) {
    PlayerSelectionTranformation& g = openGarage();
    // Going back from index 0 wraps to 3, the last of four, and going forward from 3 wraps to 0.
    g.CallMethod("PreviousPlayer");
    EXPECT_EQ(g.activeIndex(), 3);
    EXPECT_EQ(shown(g), "---R");
    g.CallMethod("NextPlayer");
    EXPECT_EQ(g.activeIndex(), 0);
    EXPECT_EQ(shown(g), "R---");
    // No frame has passed since opening, and the two clicks did not restart the turntable, so its
    // first change still comes at 2 s.
    runFor(2.0);  // the first robot turns into its car
    ASSERT_EQ(shown(g), "C---");
    g.CallMethod("NextPlayer");
    EXPECT_EQ(shown(g), "-C--") << "the car of the new robot shows";
    runFor(2.0);
    EXPECT_EQ(shown(g), "-R--") << "the turntable goes on with the new robot";
    EXPECT_EQ(clicks(), 3);
}

TEST_F(GarageTest, CashEqualToThePriceBuysTheRobot) {
    // Exactly the price of the second robot, so a strict comparison would refuse the purchase.
    PlayerPrefs::SetInt("PlayerCash", 500);
    PlayerSelectionTranformation& g = openGarage();
    g.CallMethod("NextPlayer");
    // Price label and buttons are refreshed by the frame after browsing, not by the handler.
    step();
    EXPECT_EQ(g.PlayerCostText->text, "500$");
    EXPECT_TRUE(g.BuyButton->activeSelf());
    EXPECT_FALSE(g.SelectButton->activeSelf());

    // Buy only opens the confirmation panel; the cash is spent in Yes.
    g.CallMethod("Buy");
    EXPECT_TRUE(g.PurchaseGUI->activeSelf());
    EXPECT_FALSE(g.InsufficientCashGUI->activeSelf());
    const int clicksBefore = clicks();
    g.CallMethod("Yes");
    EXPECT_EQ(clicks(), clicksBefore + 2) << "Yes clicks, then No clicks again";
    EXPECT_FALSE(g.PurchaseGUI->activeSelf());
    // The key counts from 1 while the active index counts from 0, so index 1 is stored as
    // Player2Active.
    EXPECT_EQ(PlayerPrefs::GetInt("Player2Active"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 0);

    // The buttons follow the purchase in this step, but the price label needs one more, which is
    // why the test steps twice.
    step();
    EXPECT_EQ(g.PlayerCostText->text, "500$") << "the old price shows for one frame";
    EXPECT_TRUE(g.SelectButton->activeSelf());
    EXPECT_FALSE(g.BuyButton->activeSelf());
    step();
    EXPECT_EQ(g.PlayerCostText->text, "0$");
    EXPECT_EQ(g.PlayerCashText->text, "0$");
}

TEST_F(GarageTest, ShortCashOpensTheNotEnoughPanelAndSpendsNothing) {
    PlayerPrefs::SetInt("PlayerCash", 1499);
    PlayerSelectionTranformation& g = openGarage();
    // Two moves reach index 2, whose ownership key is Player3Active and whose price is above 1499.
    g.CallMethod("NextPlayer");
    g.CallMethod("NextPlayer");
    step();
    g.CallMethod("Buy");
    EXPECT_TRUE(g.InsufficientCashGUI->activeSelf());
    EXPECT_FALSE(g.PurchaseGUI->activeSelf());
    g.CallMethod("No");
    EXPECT_FALSE(g.InsufficientCashGUI->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 1499);
    EXPECT_EQ(PlayerPrefs::GetInt("Player3Active"), 0);
}

TEST_F(GarageTest, SelectStoresTheRobotStopsTheTurntableAndLoadsLevelSelection5sLater) {
    PlayerSelectionTranformation& g = openGarage();
    g.CallMethod("PreviousPlayer");
    g.CallMethod("SelectPlayer");
    // The zero-based index is stored, so the fourth robot is 3.
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedPlayer"), 3);
    EXPECT_TRUE(g.isSelected());
    EXPECT_EQ(shown(g), "----");
    EXPECT_TRUE(g.LoadingImage->activeSelf());
    EXPECT_TRUE(g.LoadimgText->activeSelf());
    // This stretch covers the changes due at 2 s and 4 s, so a turntable that was still running
    // would have brought a model back.
    runFor(4.98);
    EXPECT_EQ(shown(g), "----") << "the turntable stays stopped";
    EXPECT_EQ(activeScene(), "PlayerSelection");
    runFor(0.02);
    EXPECT_EQ(activeScene(), "LevelSelection");
}

TEST_F(GarageTest, BackLoadsTheMainMenu5sLaterWithoutSelecting) {
    PlayerSelectionTranformation& g = openGarage();
    g.CallMethod("NextPlayer");
    g.CallMethod("BacktoMenu");
    // Asks for the key itself, because a stored 0 would be a valid choice of the first robot.
    EXPECT_EQ(PlayerPrefs::HasKey("SelectedPlayer"), false);
    EXPECT_EQ(shown(g), "----");
    runFor(4.98);
    EXPECT_EQ(activeScene(), "PlayerSelection");
    runFor(0.02);
    EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(GarageTest, ACarListShorterThanTheRobotsStopsBrowsingWithAnError) {
    PlayerSelectionTranformation& g = openGarage();
    runFor(2.0);  // the car of robot 0 shows
    // Leaves only Car[0]. With the turntable in its car phase, moving on needs Car[1], which no
    // longer exists, and the index has to stay where it was.
    g.Car.resize(1);
    g.CallMethod("NextPlayer");
    EXPECT_EQ(g.activeIndex(), 0) << "the handler stopped before moving on";
    EXPECT_FALSE(errorLines().empty());
}

}  // namespace
