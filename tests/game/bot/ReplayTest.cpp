// A recorded level played back on a fresh engine ends where the recorded run ended: the same save
// (score, progress), the same places, the same state to the last bit.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/shared/PrefKeys.h"
#include "platform/character/HitCounter.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/InputReplay.h"
#include "platform/replay/StateDigest.h"
#include "tests/game/bot/Bot.h"
#include "tests/game/bot/LevelScripts.h"
#include "tests/support/GameTest.h"

namespace {

using game::PrefKeys::LevelRequested;

class BotReplay : public testing_support::GameTest {
  protected:
    static engine::EngineOptions options(unsigned seed = bot::kSeed) {
        return engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR, .seed = seed};
    }
    BotReplay() : GameTest(options()) {}

    struct Outcome {
        std::vector<std::pair<std::string, int>> save;
        engine::Vector3 robot;
        int frames = 0;
        std::uint64_t digest = 0;
    };
    Outcome outcome(bot::Bot& player) {
        return {engine().system<engine::PrefsStore>().entries(), player.robot().position(),
                engine().clock().frameCount(), engine::StateDigest(engine())};
    }
    // The recording through its text form, as a bug report would carry it.
    static engine::InputRecording throughFile(const engine::InputRecording& recording) {
        std::stringstream file;
        recording.write(file);
        std::string error;
        auto read = engine::InputRecording::read(file, "level.rec", error);
        EXPECT_TRUE(read.has_value()) << error;
        return read.value_or(engine::InputRecording{});
    }
    // A fresh engine of the recording's seed, started as the recorded run was, and the replay.
    void replay(const engine::InputRecording& recording) {
        engine_.reset();
        testing_support::ResetGameGlobals();
        engine_ = testing_support::startEngine(options(recording.seed));
        engine::InputReplay replay(engine(), recording);
        replay.prepare();
        std::string error;
        ASSERT_TRUE(engine().system<engine::SceneManager>().loadNow(recording.scene, error)) << error;
        replay.playToEnd();
        EXPECT_TRUE(replay.finished());
    }
};

TEST_F(BotReplay, LevelOneReplaysToTheSameSaveAndPlaces) {
    engine::PlayerPrefs::SetInt(game::PrefKeys::PlayerCash, 1234);  // a save that is not a fresh one
    auto& recorder = engine().addSystem(std::make_unique<engine::InputRecorder>(
        engine(), engine().system<engine::SceneManager>().project().buildList().front()));
    bot::Bot player(engine());
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, bot::levelOne()));
    ASSERT_EQ(player.saved(LevelRequested), 1);
    const Outcome recorded = outcome(player);
    const int hits = engine::HitCounter::count;
    const engine::InputRecording recording = throughFile(recorder.recording());
    ASSERT_EQ(static_cast<int>(recording.frames.size()), recorded.frames);

    replay(recording);
    bot::Bot watcher(engine());  // only to read where the robot is
    const Outcome replayed = outcome(watcher);
    EXPECT_EQ(replayed.save, recorded.save);
    EXPECT_EQ(replayed.robot, recorded.robot);
    EXPECT_EQ(replayed.frames, recorded.frames);
    EXPECT_EQ(engine::HitCounter::count, hits);
    EXPECT_EQ(replayed.digest, recorded.digest);
}

}  // namespace
