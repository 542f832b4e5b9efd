/*
 * Plays the story levels through the bot and checks what each win leaves in the save. The
 * single-level tests write the previous level's number into LevelRequested, launch, play the
 * level's script and expect the number to have gone up by one. The last test seeds nothing and
 * carries one save through all the levels, so it also covers the way from one level to the next.
 * Launch comes before play in each test, and a failed ASSERT ends that test at once, so the save
 * is read only after a win.
 */
#include <gtest/gtest.h>

#include "game/shared/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/bot/Bot.h"
#include "tests/game/bot/LevelScripts.h"
#include "tests/support/GameTest.h"

namespace {

using bot::Bot;
using game::PrefKeys::LevelRequested;

// The bot on the shipped content, from a fresh save, with the fixed seed.
class BotLevels : public testing_support::GameTest {
  protected:
    // Static because the constructor calls it to build the base class, before any member of this
    // fixture exists.
    static engine::EngineOptions options() {
        return engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR, .seed = bot::kSeed};
    }
    BotLevels() : GameTest(options()) {}

    // Built after the GameTest base, so engine() can already be called here.
    Bot player{engine()};
};

TEST_F(BotLevels, LevelOne) {
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, bot::levelOne()));
    EXPECT_EQ(player.saved(LevelRequested), 1);
    EXPECT_EQ(player.saved(game::PrefKeys::Enemiesbox), 5);
}

TEST_F(BotLevels, LevelTwo) {
    // Stands in for winning level 1: the save says 1 before launch, and winning level 2 must raise
    // it to 2.
    engine::PlayerPrefs::SetInt(LevelRequested, 1);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, bot::levelTwo()));
    EXPECT_EQ(player.saved(LevelRequested), 2);
    EXPECT_EQ(player.saved(game::PrefKeys::EnemiesPlane), 7);
}

TEST_F(BotLevels, LevelThree) {
    engine::PlayerPrefs::SetInt(LevelRequested, 2);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, bot::levelThree()));
    EXPECT_EQ(player.saved(LevelRequested), 3);
    // Level 2 was only marked as won, not played, so the whole balance is this one win's 200.
    EXPECT_EQ(player.saved(game::PrefKeys::PlayerCash), 200);
}

TEST_F(BotLevels, LevelFour) {
    engine::PlayerPrefs::SetInt(LevelRequested, 3);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, bot::levelFour()));
    EXPECT_EQ(player.saved(LevelRequested), 4);
}

TEST_F(BotLevels, LevelFive) {
    engine::PlayerPrefs::SetInt(LevelRequested, 4);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, bot::levelFive()));
    EXPECT_EQ(player.saved(LevelRequested), 5);
}

TEST_F(BotLevels, LevelSix) {
    engine::PlayerPrefs::SetInt(LevelRequested, 5);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, bot::levelSix()));
    EXPECT_EQ(player.saved(LevelRequested), 6);
}

TEST_F(BotLevels, LevelSeven) {
    engine::PlayerPrefs::SetInt(LevelRequested, 6);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, bot::levelSeven()));
    EXPECT_EQ(player.saved(LevelRequested), 7);
}

TEST_F(BotLevels, LevelEight) {
    engine::PlayerPrefs::SetInt(LevelRequested, 7);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, bot::levelEight()));
    EXPECT_EQ(player.saved(LevelRequested), 8);
}

TEST_F(BotLevels, LevelNine) {
    engine::PlayerPrefs::SetInt(LevelRequested, 8);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, bot::levelNine()));
    EXPECT_EQ(player.saved(LevelRequested), 9);
}

TEST_F(BotLevels, LevelTen) {
    engine::PlayerPrefs::SetInt(LevelRequested, 9);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, bot::levelTen()));
    EXPECT_EQ(player.saved(LevelRequested), 10);
}

// From a fresh save through the front end, each level won and Next pressed on to the one after:
// all ten open, and eight of them paid (levels 1 and 2 pay nothing).
TEST_F(BotLevels, AllTenFromAFreshSave) {
    ASSERT_TRUE(player.launch());
    for (const bot::LevelScript& script : bot::allLevels()) {
        ASSERT_TRUE(bot::play(player, script)) << "level " << script.level;
        // Level 10 has no level after it, so Next is pressed nine times, after levels 1 to 9.
        if (script.level < 10) {
            ASSERT_TRUE(player.afterWin(true)) << "on from level " << script.level;
        }
    }
    EXPECT_EQ(player.saved(LevelRequested), 10);
    // Levels 3 to 10 pay 200 each into the same save, 1600 in all.
    EXPECT_EQ(player.saved(game::PrefKeys::PlayerCash), 8 * 200);
}

}  // namespace
