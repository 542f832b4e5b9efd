/*
 * Checks the robot shop and the dressing of the chosen robot by wiring bare components to invented
 * scene objects and calling their handlers by name. The garage component starts on a step, after
 * which the tests press its buttons and read what is shown. PlayerPrefs carries the shared state:
 * the balance under "PlayerCash", a flag for each bought robot under its index, and the chosen
 * index under "player", which the charactermanager uses to pick a material set.
 */
#include <memory>
#include <string>

#include "game/menus/character_selection.h"
#include "game/menus/charactermanager.h"
#include "platform/assets/Material.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/BuildListTest.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using game::character_selection;

class SecondGarageTest : public testing_support::BuildListTest {
  protected:
    // Stored cash and purchases that matter from the start must be in PlayerPrefs before this
    // call, because its final step starts the component.
    character_selection& openGarage() {
        open("PlayerSelection");
        makeQuietAds();
        auto& g = make("Garage").AddComponent<character_selection>();
        g.right = Ref<Button>(&make("Right").AddComponent<Button>());
        g.left = Ref<Button>(&make("Left").AddComponent<Button>());
        g.next = Ref<Button>(&make("Next").AddComponent<Button>());
        for (int i = 0; i < 4; ++i) g.charater.emplace_back(&make("Robot" + std::to_string(i), false));
        g.lock_image = Ref<GameObject>(&make("Lock"));
        g.buy_button = Ref<GameObject>(&make("Buy"));
        // Prices run parallel to the robot list: index 0 is free and index 1 costs 500.
        g.cash_to_buy = {0, 500, 1000, 2000};
        g.cash_show = Ref<engine::Text>(&make("Cash").AddComponent<engine::Text>());
        g.Price = Ref<engine::Text>(&make("Price").AddComponent<engine::Text>());
        g.Watchadpanel = Ref<GameObject>(&make("Offer", false));
        g.Watchadpanel1 = Ref<GameObject>(&make("Offer1", false));
        step();
        return g;
    }
    // The scan stops at the first active robot, so a result of 1 also proves that robot 0 is
    // hidden; -1 means none is shown.
    static int robotShown(const character_selection& g) {
        for (size_t i = 0; i < g.charater.size(); ++i)
            if (g.charater[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SecondGarageTest, OpensOnTheFirstRobotUnlocked) {
    PlayerPrefs::SetInt("PlayerCash", 300);
    character_selection& g = openGarage();
    EXPECT_EQ(robotShown(g), 0);
    EXPECT_FALSE(g.left->interactable);
    EXPECT_TRUE(g.next->interactable);
    EXPECT_FALSE(g.lock_image->activeSelf());
    EXPECT_FALSE(g.buy_button->activeSelf());
    EXPECT_EQ(g.cash_show->text, "300");
    EXPECT_EQ(g.Price->text, "0");
}

TEST_F(SecondGarageTest, BrowsingLocksRobotsNotBoughtAndStopsAtTheEnds) {
    PlayerPrefs::SetInt("2", 1);  // robot 3 bought here before
    character_selection& g = openGarage();
    g.CallMethod("on_right_button");
    EXPECT_EQ(robotShown(g), 1);
    EXPECT_TRUE(g.left->interactable);
    EXPECT_TRUE(g.lock_image->activeSelf());
    EXPECT_TRUE(g.buy_button->activeSelf());
    EXPECT_FALSE(g.next->interactable);

    g.CallMethod("on_right_button");
    EXPECT_EQ(robotShown(g), 2);
    EXPECT_FALSE(g.lock_image->activeSelf()) << "a bought robot shows unlocked";
    EXPECT_FALSE(g.buy_button->activeSelf());
    EXPECT_TRUE(g.next->interactable);

    g.CallMethod("on_right_button");
    EXPECT_EQ(robotShown(g), 3);
    EXPECT_FALSE(g.right->interactable);

    g.CallMethod("on_left_button");
    g.CallMethod("on_left_button");
    EXPECT_EQ(robotShown(g), 1);
    EXPECT_TRUE(g.lock_image->activeSelf()) << "moving left from a bought robot onto one not bought";
    EXPECT_FALSE(g.next->interactable);
    EXPECT_TRUE(g.right->interactable);
    // The price label is read only after a step, while the robot, lock and buttons above are read
    // straight after the call.
    step();
    EXPECT_EQ(g.Price->text, "500");

    g.CallMethod("on_left_button");
    EXPECT_EQ(robotShown(g), 0);
    EXPECT_FALSE(g.left->interactable);
    EXPECT_TRUE(g.next->interactable);
    EXPECT_FALSE(g.lock_image->activeSelf());
}

// The comparison is strict: 500 against a price of 500 opens the ad offer, and neither the balance
// nor the purchase flag changes.
TEST_F(SecondGarageTest, CashEqualToThePriceIsNotEnough) {
    PlayerPrefs::SetInt("PlayerCash", 500);
    character_selection& g = openGarage();
    g.CallMethod("on_right_button");
    g.CallMethod("on_buy_button");
    EXPECT_TRUE(g.Watchadpanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("1"), 0);
}

TEST_F(SecondGarageTest, BuyingChecksTheCachedCashButChargesTheStoredBalance) {
    PlayerPrefs::SetInt("PlayerCash", 600);
    character_selection& g = openGarage();
    PlayerPrefs::SetInt("PlayerCash", 1600);  // a reward paid while the garage is open
    g.CallMethod("on_right_button");
    g.CallMethod("on_right_button");
    g.CallMethod("on_buy_button");
    EXPECT_TRUE(g.Watchadpanel->activeSelf()) << "1000 against the 600 read at opening";

    // Robot 1 costs 500, under the cached 600, so this purchase goes through. The price comes off
    // the stored 1600, leaving 1100, and the cached value then takes that result.
    g.CallMethod("on_left_button");
    g.CallMethod("on_buy_button");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 1100);
    EXPECT_EQ(g.cachedCash(), 1100);
    EXPECT_EQ(PlayerPrefs::GetInt("1"), 1);
    EXPECT_FALSE(g.buy_button->activeSelf());
    EXPECT_TRUE(g.next->interactable);
    EXPECT_FALSE(g.lock_image->activeSelf());
    step();
    EXPECT_EQ(g.cash_show->text, "1100");
}

TEST_F(SecondGarageTest, AdOfferAsksForARewardedAdAndMarksTheReward) {
    character_selection& g = openGarage();
    g.CallMethod("Watchaddspanel");
    EXPECT_TRUE(g.Watchadpanel1->activeSelf());
    g.CallMethod("Watchvideoo");
    // The log line shows that the request was made with nothing to play. The flag is raised all
    // the same, so it marks that the garage asked, not that an ad was watched.
    EXPECT_EQ(lineCount(kRewardedLine), 1) << "no ad was loaded";
    EXPECT_TRUE(character_selection::isrewardedgiven);
}

TEST_F(SecondGarageTest, AWatchedRewardedAdPays1000CashOnce) {
    PlayerPrefs::SetInt("PlayerCash", 100);
    open("PlayerSelection");
    startAds();
    auto& g = make("Garage").AddComponent<character_selection>();
    // Disabling it before the first step keeps its frame code off the fields left unset here;
    // CallMethod still reaches a disabled component.
    g.SetEnabled(false);  // only its ad button is needed here
    g.CallMethod("Watchvideoo");
    runFor(2.5);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 1100);
    EXPECT_FALSE(character_selection::isrewardedgiven);
    // The payout lowered the flag, so this ad finds it down and adds nothing: 100 + 1000 stays
    // 1100.
    game::AdsManager::Instance()->ShowRewarded();  // the next one was not asked for by the garage
    runFor(2.5);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 1100);
}

TEST_F(SecondGarageTest, NextStoresTheRobotAndBackGoesOneSceneDown) {
    character_selection& g = openGarage();
    g.CallMethod("on_right_button");
    g.CallMethod("on_next_button");
    EXPECT_EQ(PlayerPrefs::GetInt("player"), 1);
    step();
    EXPECT_EQ(activeScene(), "LevelSelection");

    character_selection& again = openGarage();
    again.CallMethod("back_button");
    step();
    EXPECT_EQ(activeScene(), "MainMenu");
}

class CharacterManagerTest : public testing_support::BuildListTest {};

TEST_F(CharacterManagerTest, CopiesTheChosenRobotsMaterialSet) {
    using engine::Material;
    // Owns the materials for the whole test. Each has its own allocation, so a growing vector does
    // not move a material that a Ref already points at.
    std::vector<std::unique_ptr<Material>> mats;
    auto material = [&](float smoothness) {
        mats.push_back(std::make_unique<Material>("m"));
        mats.back()->smoothness = smoothness;
        return Ref<Material>(mats.back().get());
    };
    for (int player : {0, 1, 2, 3, 7}) {
        PlayerPrefs::SetInt("player", player);
        open("Level");
        auto& m = make("Dresser").AddComponent<game::charactermanager>();
        // -1 is outside the values given to the sets, so a main material still at -1 was not
        // copied into, as expected for player 7.
        m.mainmatrl = material(-1);
        m.mainmatrl1 = material(-1);
        m.mainmatrl2 = material(-1);
        // The row is the player value and the column the main material it feeds. The field names
        // give no hint of this mapping, so change a row only together with charactermanager.
        Ref<Material>* sets[4][3] = {{&m.matrl11, &m.matrl23, &m.matrl2},
                                     {&m.matrl22, &m.matrl24, &m.matrl3},
                                     {&m.matrl33, &m.matrl25, &m.matrl4},
                                     {&m.matrl222, &m.matrl333, &m.matrl444}};
        // Each source gets its own number: set 2, slot 1 gives 21, so a copy from the wrong field
        // shows up as a wrong value.
        for (int set = 0; set < 4; ++set)
            for (int slot = 0; slot < 3; ++slot)
                *sets[set][slot] = material(static_cast<float>(set * 10 + slot));
        step();
        const bool known = player >= 0 && player <= 3;
        EXPECT_EQ(m.mainmatrl->smoothness, known ? player * 10 + 0 : -1) << player;
        EXPECT_EQ(m.mainmatrl1->smoothness, known ? player * 10 + 1 : -1) << player;
        EXPECT_EQ(m.mainmatrl2->smoothness, known ? player * 10 + 2 : -1) << player;
    }
}

}  // namespace
