/*
 * Runs the audio device against SDL's dummy driver and watches it from outside through its frame
 * counter and last peak. Voices are submitted on the test thread and mixed on the callback thread,
 * so a result is awaited with settles rather than read at once. The other tests cover a device
 * that fails to open or is switched off, which must stay usable and silent, and settings that are
 * refused. The engine's error log tells how often the device complained.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "app/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace app::test {
namespace {

// The dummy driver runs the real callback thread and throws the sound away, so these tests need
// no sound card. The engine catches the error channel.
class AudioDeviceTest : public ::testing::Test {
  protected:
    static AudioDeviceConfig dummy() { return AudioDeviceConfig{.driver = "dummy", .bufferFrames = 256}; }

    // True once the condition holds right after the callback has produced a few more buffers;
    // false after five seconds (a stalled callback fails here rather than hanging the suite).
    static bool settles(const AudioDevice& device, const std::function<bool()>& condition) {
        // steady_clock cannot be set back or forward, so a change of the system time does not
        // stretch or cut the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::uint64_t start = device.framesMixed();
            // Three buffers are 768 frames, 16 ms at 48 kHz. A buffer already being mixed when the
            // test changed something may still carry the old state, so the peak is read only after
            // later ones have passed.
            while (device.framesMixed() < start + 3 * 256 && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // The inner loop also ends at the deadline, so the frame count is tested again before
            // the condition is believed. If the condition is false, another three buffers are
            // awaited.
            if (device.framesMixed() >= start + 3 * 256 && condition()) return true;
        }
        return false;
    }

    // A fixture member, so it exists before the device that a test body creates and outlives it.
    engine::Engine engine;
    // A constant 0.5 makes the peak exactly 0.5 in each buffer, whatever part of the clip was
    // mixed. It lasts only 0.1 s at 48 kHz, so the tests loop it to keep it sounding.
    const std::vector<float> tone = std::vector<float>(4'800, 0.5f);
};

TEST_F(AudioDeviceTest, DummyDriverOpensAndMixesTheSubmittedVoices) {
    AudioDevice device(dummy());
    ASSERT_TRUE(device.isOpen()) << SDL_GetError();
    EXPECT_EQ(device.driverName(), "dummy");
    EXPECT_EQ(device.sampleRate(), 48'000);
    EXPECT_TRUE(engine.log().errorLines().empty());

    EXPECT_TRUE(settles(device, [&] { return device.lastPeak() == 0.0f; })) << "silent with no voices";
    const Voice voices[] = {{.id = 1, .clip = tone, .loop = true}};
    device.submit(voices);
    EXPECT_TRUE(settles(device, [&] { return device.lastPeak() == 0.5f; })) << device.lastPeak();
    device.submit({});
    EXPECT_TRUE(settles(device, [&] { return device.lastPeak() == 0.0f; })) << "a dropped voice stops";
}

TEST_F(AudioDeviceTest, GamePauseAndFocusLossHoldTheSoundTogether) {
    AudioDevice device(dummy());
    ASSERT_TRUE(device.isOpen()) << SDL_GetError();
    const Voice voices[] = {{.id = 1, .clip = tone, .loop = true}};
    device.submit(voices);
    const auto sounding = [&] { return device.lastPeak() == 0.5f; };
    const auto silent = [&] { return device.lastPeak() == 0.0f; };
    ASSERT_TRUE(settles(device, sounding));

    device.onFocusChanged(false);
    EXPECT_TRUE(settles(device, silent)) << "focus lost";
    // The two reasons for silence overlap here: the pause begins before focus returns, so
    // regaining focus alone must not bring the sound back.
    device.setPaused(true);
    device.onFocusChanged(true);
    EXPECT_TRUE(device.isSilenced());
    EXPECT_TRUE(settles(device, silent)) << "focus back but the game paused";
    device.setPaused(false);
    EXPECT_TRUE(settles(device, sounding)) << "game unpaused with focus";
}

TEST_F(AudioDeviceTest, NoDeviceIsOneErrorLineAndSilence) {
    AudioDevice device(AudioDeviceConfig{.driver = "no-such-driver"});
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.driverName(), "");
    ASSERT_EQ(engine.log().errorLines().size(), 1u);
    EXPECT_NE(engine.log().errorLines()[0].find("audio:"), std::string::npos) << engine.log().errorLines()[0];
    const Voice voices[] = {{.id = 1, .clip = tone}};
    // None of these calls may fail, mix frames or add a second error line when no device is open.
    device.submit(voices);
    device.setPaused(true);
    device.onFocusChanged(false);
    EXPECT_EQ(device.framesMixed(), 0u);
    EXPECT_EQ(engine.log().errorLines().size(), 1u) << "using a silent device is not an error";

    AudioDevice later(dummy());
    EXPECT_TRUE(later.isOpen()) << "a failed driver choice does not stick";
}

TEST_F(AudioDeviceTest, HeadlessRunsOpenNothingAndSayNothing) {
    AudioDevice device(AudioDeviceConfig{.enabled = false});
    EXPECT_FALSE(device.isOpen());
    // SDL_WasInit returns a mask of running subsystems, so 0 means that audio was not even
    // initialised.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(engine.log().errorLines().empty());
}

TEST_F(AudioDeviceTest, TooManyVoicesWarnOnceAndTheRestStillPlay) {
    AudioDeviceConfig config = dummy();
    config.mixer.maxVoices = 2;
    AudioDevice device(config);
    ASSERT_TRUE(device.isOpen()) << SDL_GetError();
    // Two voices of 0.1 peak at 0.2. If the limit of two were ignored, the third would raise the
    // peak to 0.3.
    const std::vector<float> quiet(4'800, 0.1f);
    const Voice voices[] = {{.id = 1, .clip = quiet, .loop = true},
                            {.id = 2, .clip = quiet, .loop = true},
                            {.id = 3, .clip = quiet, .loop = true}};
    device.submit(voices);
    // The same overfull list again must not add another line to the log.
    device.submit(voices);
    EXPECT_EQ(engine.log().errorLines().size(), 1u);
    EXPECT_TRUE(settles(device, [&] { return std::abs(device.lastPeak() - 0.2f) < 1e-6f; }))
        << device.lastPeak();
}

TEST(AudioDeviceConfigCheck, OutOfRangeSettingsAreRefused) {
    // Each config is disabled, so the refusal has to come from checking the values and not from
    // opening a device. SDL keeps the buffer size in 16 bits, whose largest value is 65,535, so
    // 70,000 would not fit.
    EXPECT_THROW(AudioDevice(AudioDeviceConfig{.enabled = false, .sampleRate = 0}), std::invalid_argument);
    EXPECT_THROW(AudioDevice(AudioDeviceConfig{.enabled = false, .bufferFrames = 0}), std::invalid_argument);
    EXPECT_THROW(AudioDevice(AudioDeviceConfig{.enabled = false, .bufferFrames = 70'000}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace app::test
