/*
 * Checks player settings from the call to their effect: values go in through set(), the engine is
 * torn down and started again on the same prefs file, and the outcome is read both from the
 * settings and from what they steer, such as a playing voice's gain and the mouse axes. The
 * fixture starts no engine by itself, so a test calls restart() before it uses settings() or the
 * helpers, which all go through the engine pointer. Each test has its own temporary folder, and
 * the engine is released before that folder is deleted.
 */
#include "platform/settings/PlayerSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using engine::AudioGroup;
using engine::PlayerSettings;
using Setting = engine::PlayerSettings::Setting;

namespace {

class PlayerSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps tests of one run apart,
        // so no two share a save file.
        dir_ = fs::temp_directory_path() / ("ironshift-settings-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a run that died could hold saved values, and a test that expects a
        // fresh save would read them.
        fs::remove_all(dir_);
    }
    void TearDown() override {
        engine_.reset();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec, where the other one would
        // throw out of TearDown.
        fs::remove_all(dir_, ec);
    }

    // A fresh start of the game on the same save file.
    void restart() {
        // The assignment below would build the new engine before destroying the old one. Resetting
        // first means two engines never have prefs.db open at once, and whatever the old one
        // writes on its way out is there for the new one to read.
        engine_.reset();
        engine_ =
            testing_support::startEngine(engine::EngineOptions{.prefsPath = (dir_ / "prefs.db").string()});
    }
    // Looked up on each call because restart() replaces the engine; a reference kept across a
    // restart would dangle.
    PlayerSettings& settings() { return engine_->system<PlayerSettings>(); }

    // The gain the mixer is handed for a playing source of the group.
    float voiceVolume(AudioGroup group) {
        auto& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
        source.group = group;
        source.clip = clip_.get();
        source.Play();
        // The voice is recognised by its clip, so only one source may play clip_ at a time. That
        // is why the source is stopped before returning. Entries with id 0 are passed over.
        for (const engine::AudioVoice& v : engine_->system<engine::AudioSystem>().voices())
            if (v.id != 0 && v.clip == clip_.get()) {
                // Copied before Stop(), since v is a reference and stopping may change the voice
                // behind it.
                const float volume = v.volume;
                source.Stop();
                return volume;
            }
        ADD_FAILURE() << "the source plays no voice";
        return -1.0f;
    }

    // "Mouse X" and "Mouse Y" after the mouse moved 10 pixels right and 10 up.
    std::pair<float, float> mouseAxesAfterMove() {
        auto& input = engine_->system<engine::InputSystem>();
        input.addMouseMotion({10.0f, 10.0f});
        engine_->step(0.02);
        return {input.axis("Mouse X"), input.axis("Mouse Y")};
    }

    fs::path dir_;
    // Declared before engine_ and so destroyed after it: sources are handed a bare pointer to this
    // clip.
    std::unique_ptr<engine::AudioClip> clip_ = std::make_unique<engine::AudioClip>("Tone");
    std::unique_ptr<engine::Engine> engine_;
};

// Each value differs from the one a fresh save gives, so a default cannot pass for a value that
// survived the restart.
TEST_F(PlayerSettingsTest, EveryValueIsSavedAndAppliedAfterARestart) {
    restart();
    settings().set(Setting::MusicVolume, 30);
    settings().set(Setting::EffectsVolume, 70);
    settings().set(Setting::MouseSensitivity, 250);
    settings().set(Setting::InvertLook, 1);
    settings().set(Setting::FullScreen, 1);
    settings().set(Setting::FrameCap, 30);

    restart();
    EXPECT_EQ(settings().get(Setting::MusicVolume), 30);
    EXPECT_EQ(settings().get(Setting::EffectsVolume), 70);
    EXPECT_EQ(settings().get(Setting::MouseSensitivity), 250);
    EXPECT_TRUE(settings().fullScreen());
    EXPECT_EQ(settings().frameCap(), 30);
    // Covers the whole enum, so a setting added later needs its own set() call above. The cast
    // relies on the settings being numbered from 0 without gaps.
    for (int i = 0; i < PlayerSettings::kSettingCount; ++i)
        EXPECT_TRUE(settings().isSaved(static_cast<Setting>(i)))
            << PlayerSettings::range(static_cast<Setting>(i)).key;

    // Applied, not just read back: each group's sources are heard at its volume...
    EXPECT_NEAR(voiceVolume(AudioGroup::Music), 0.3f, 1e-5f);
    EXPECT_NEAR(voiceVolume(AudioGroup::Effects), 0.7f, 1e-5f);
    // ...and the mouse turns 2.5 times as far, with the vertical axis turned round.
    const auto [x, y] = mouseAxesAfterMove();
    // Sensitivity is a percentage: 250 gives a factor of 2.5, so 10 pixels at 0.1 each become 2.5
    // instead of 1.
    EXPECT_NEAR(x, 10.0f * 0.1f * 2.5f, 1e-4f);
    EXPECT_NEAR(y, -10.0f * 0.1f * 2.5f, 1e-4f);
}

// Nothing is stored, yet get() still answers with the range's fallback; isSaved() is what tells a
// default from a stored value.
TEST_F(PlayerSettingsTest, AFreshSaveChangesNothingAndWritesNothing) {
    restart();
    for (int i = 0; i < PlayerSettings::kSettingCount; ++i) {
        const auto setting = static_cast<Setting>(i);
        EXPECT_FALSE(settings().isSaved(setting));
        EXPECT_EQ(settings().get(setting), PlayerSettings::range(setting).fallback);
    }
    EXPECT_FLOAT_EQ(voiceVolume(AudioGroup::Music), 1.0f);
    EXPECT_FLOAT_EQ(voiceVolume(AudioGroup::Effects), 1.0f);
    const auto [x, y] = mouseAxesAfterMove();
    EXPECT_NEAR(x, 1.0f, 1e-4f);
    EXPECT_NEAR(y, 1.0f, 1e-4f);
    EXPECT_FALSE(settings().fullScreen());
    EXPECT_EQ(settings().frameCap(), 60);
}

TEST_F(PlayerSettingsTest, ValuesOutOfRangeAreBroughtIntoItWhenReadAndWhenSet) {
    struct Case {
        Setting setting;
        int given;
        int kept;
    };
    // FrameCap is more than a clamp to one range: 5 is raised to 20 and 100000 lowered to 500, but
    // 0 stays 0 and -30 becomes 0, so 0 is a value of its own below the range.
    const Case cases[] = {
        {Setting::MusicVolume, 250, 100},
        {Setting::MusicVolume, -5, 0},
        {Setting::EffectsVolume, 101, 100},
        {Setting::MouseSensitivity, 0, 10},
        {Setting::MouseSensitivity, 9000, 400},
        {Setting::InvertLook, 7, 1},
        {Setting::FullScreen, -1, 0},
        {Setting::FrameCap, 5, 20},
        {Setting::FrameCap, 0, 0},
        {Setting::FrameCap, -30, 0},
        {Setting::FrameCap, 100000, 500},
    };
    for (const Case& c : cases) {
        const char* key = PlayerSettings::range(c.setting).key;
        // A hand-edited save file.
        restart();
        // Writing to the store directly goes round the limits in set(). After the restart the
        // first check therefore tests loading alone, and the later ones test set().
        engine_->system<engine::PrefsStore>().SetInt(key, c.given);
        restart();
        EXPECT_EQ(settings().get(c.setting), c.kept) << key << " read as " << c.given;
        settings().set(c.setting, c.given);
        EXPECT_EQ(settings().get(c.setting), c.kept) << key << " set to " << c.given;
        // The limit is applied before the value is stored: a music volume of 250 is saved as 100.
        EXPECT_EQ(engine_->system<engine::PrefsStore>().GetInt(key), c.kept) << key << " saved";
    }
}

TEST_F(PlayerSettingsTest, AChangeAppliesAtOnceAndCountsARevision) {
    restart();
    // Compared with a starting value rather than a fixed number, so the test does not depend on
    // what startup counts.
    const auto before = settings().revision();
    settings().set(Setting::MusicVolume, 0);
    EXPECT_EQ(settings().revision(), before + 1);
    // No frame is stepped between set() and this check, so the new volume must already hold for a
    // source started right after the change.
    EXPECT_FLOAT_EQ(voiceVolume(AudioGroup::Music), 0.0f);
    EXPECT_FLOAT_EQ(voiceVolume(AudioGroup::Effects), 1.0f) << "the other group keeps its volume";
    settings().set(Setting::InvertLook, 1);
    const auto [x, y] = mouseAxesAfterMove();
    EXPECT_NEAR(x, 1.0f, 1e-4f);
    EXPECT_NEAR(y, -1.0f, 1e-4f);
}

}  // namespace
