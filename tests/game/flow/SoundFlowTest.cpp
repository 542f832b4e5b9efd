/*
 * Plays the shipped scenes through their own buttons and reads the audio system's play record to
 * see which clips sounded and how often. One test buys a robot in each of the two garages and
 * counts the unlock jingle. The other inspects the level's cars and the glass template for the
 * clips and vehicles they are wired to. Counts build up over a whole test, because opening another
 * scene does not clear the record.
 */
#include <gtest/gtest.h>

#include "ShippedGameTest.h"

#include <string>

#include "game/vehicles/EngineSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Template.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/Vehicle.h"

namespace {

using engine::PlayerPrefs;
using engine::UiTesting;

// The sounds the shipped content wires up, heard where the player meets them.
class SoundFlow : public flow_testing::ShippedGameTest {
  protected:
    void click(const std::string& path) {
        ASSERT_EQ(UiTesting::click(engine(), path), "") << path;
        engine().step(0.02);
    }
    // Counts the recorded plays whose clip has exactly this name; each comparison adds 0 or 1. A
    // misspelt name gives 0 rather than an error, so an expected 0 only means something beside a
    // later count above it.
    int played(const std::string& clip) const {
        int count = 0;
        for (const auto& r : engine_->system<engine::AudioSystem>().played()) count += r.clip == clip;
        return count;
    }
};

TEST_F(SoundFlow, BuyingARobotInEitherGarageSoundsTheUnlockJingleOnce) {
    PlayerPrefs::SetInt("PlayerCash", 5000);
    open("PlayerSelection");
    click("Canvas/Next");
    click("Canvas/Buy");
    EXPECT_EQ(played("Unlock"), 0) << "not before the purchase is confirmed";
    click("Canvas/PurchasePanel/Box/Yes");
    EXPECT_EQ(played("Unlock"), 1);

    open("CharacterSelection");
    click("Canvas/Right");
    click("Canvas/Buy");
    // This garage buys at once, with no confirmation panel. The 2 is the jingle of the first
    // garage plus one for this purchase.
    EXPECT_EQ(played("Unlock"), 2);
    // Coming back to a robot already bought shows it unlocked, quietly.
    click("Canvas/Left");
    click("Canvas/Right");
    EXPECT_FALSE(shown("Canvas/Lock"));
    EXPECT_EQ(played("Unlock"), 2);
    EXPECT_EQ(errors(), "");
}

TEST_F(SoundFlow, TheLevelsCarsEachCarryAnEngineFollowingTheirOwnVehicle) {
    game::LevelSelectionManager::levelnumber = 3;
    open("Level");
    for (const char* car : {"Car1", "Car2", "Car3", "Car4"}) {
        engine::GameObject& motor = object(std::string(car) + "/Engine");
        const auto* source = motor.GetComponent<engine::AudioSource>();
        const auto* sound = motor.GetComponent<game::EngineSound>();
        ASSERT_NE(source, nullptr) << car;
        ASSERT_NE(sound, nullptr) << car;
        EXPECT_EQ(source->clip->name, "Engine");
        EXPECT_TRUE(source->loop);
        // Compares addresses, not names: a sound wired to a neighbouring car's vehicle would pass
        // the null checks above and fail only here.
        EXPECT_EQ(&sound->vehicle->gameObject(), &object(car)) << car;
    }
    // Breaking glass sounds like glass, not a pitched-up transform.
    std::string error;
    engine::Template* shards =
        engine().system<engine::SceneManager>().assets().findTemplate("GlassBreakSound", error);
    ASSERT_NE(shards, nullptr) << error;
    engine::GameObject& burst = engine::Object::Instantiate(*shards);
    EXPECT_EQ(burst.GetComponent<engine::AudioSource>()->clip->name, "GlassBreak");
    EXPECT_EQ(burst.GetComponent<engine::AudioSource>()->pitch, 1.0f);
    EXPECT_EQ(errors(), "");
}

}  // namespace
