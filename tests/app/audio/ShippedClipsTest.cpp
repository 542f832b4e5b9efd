/*
 * Synthesises the clips of the shipped content and tests the samples as data, without opening a
 * sound device. The engine's asset database names and describes the clips, and the sound bank
 * turns the descriptions into samples. One test checks that every description yields a clip and
 * which ones loop; the other plays the looping ones through a mixer and measures the output around
 * each loop point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/audio/Mixer.h"
#include "app/view/SoundBank.h"
#include "platform/assets/AudioClip.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

namespace app::test {
namespace {

// The clips the game ships, as the sound device would be handed them.
class ShippedClips : public ::testing::Test {
  protected:
    ShippedClips()
        : engine_(testing_support::startEngine(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR})) {
    }
    engine::AssetDatabase& assets() { return engine_->system<engine::SceneManager>().assets(); }

    std::unique_ptr<engine::Engine> engine_;
    SoundBank bank_;
};

TEST_F(ShippedClips, EveryClipIsMadeAndLoopsAreTheOnesThatRepeat) {
    const std::vector<std::string> names = assets().names(typeid(engine::AudioClip));
    // The count must equal the number of names, so a clip that is left out fails here even if
    // nothing was logged.
    EXPECT_EQ(bank_.synthesiseAll(assets()), names.size());
    EXPECT_TRUE(engine_->log().errorLines().empty());
    std::set<std::string> loops;
    for (const std::string& name : names)
        if (assets().find<engine::AudioClip>(name)->loop) loops.insert(name);
    // The set is compared whole: a clip that gains the loop flag fails just as one that loses it.
    // The next test names the same two clips.
    EXPECT_EQ(loops, (std::set<std::string>{"Engine", "LevelMusic"}));
}

// Through the mixer, as a looping voice at the pitches the game plays it (an engine from idle to
// flat out): no click and no gap where the clip starts over.
TEST_F(ShippedClips, LoopsStartOverWithoutAClickOrAGap) {
    for (const char* name : {"LevelMusic", "Engine"}) {
        const std::vector<float>& clip = bank_.samples(*assets().find<engine::AudioClip>(name));
        ASSERT_FALSE(clip.empty()) << name;
        // The clip's own RMS level, against which a gap is judged below.
        double level = 0.0;
        for (const float s : clip) level += double{s} * s;
        level = std::sqrt(level / static_cast<double>(clip.size()));
        for (const float pitch : {1.0f, 0.6f, 2.0f}) {
            Mixer mixer;
            const Voice voice{.id = 1, .clip = clip, .pitch = pitch, .loop = true};
            mixer.setVoices(std::span<const Voice>(&voice, 1));
            // Two and a half passes cross the loop point exactly twice. With 48,000 samples at
            // pitch 2.0 that is 60,000 frames, with wraps at frames 24,000 and 48,000.
            const auto frames = static_cast<std::size_t>(2.5 * static_cast<double>(clip.size()) / pitch);
            std::vector<float> out(frames * 2);
            mixer.mix(std::span<float>(out));

            std::vector<std::size_t> wraps;
            for (std::size_t f = 1; f < frames; ++f)
                if (std::floor(f * double{pitch} / clip.size()) >
                    std::floor((f - 1) * double{pitch} / clip.size()))
                    wraps.push_back(f);
            ASSERT_EQ(wraps.size(), 2u) << name;
            const auto nearWrap = [&](std::size_t f, std::size_t reach) {
                // Adding the reach to f, rather than taking it from w, keeps the unsigned
                // arithmetic from going below zero.
                return std::any_of(wraps.begin(), wraps.end(),
                                   [&](std::size_t w) { return f + reach >= w && f <= w + reach; });
            };
            double seamStep = 0.0;
            double innerStep = 0.0;
            for (std::size_t f = 1; f < frames; ++f) {
                const double step = std::fabs(double{out[2 * f]} - out[2 * f - 2]);
                // Steps within two frames of a wrap are kept apart from the rest, so the clip's
                // own steepest step is the yardstick.
                double& largest = nearWrap(f, 2) ? seamStep : innerStep;
                largest = std::max(largest, step);
            }
            EXPECT_LE(seamStep, innerStep * 1.05)
                << name << " at pitch " << pitch << ": a click at the loop point";
            for (const std::size_t w : wraps) {
                // 15 ms at 48 kHz is 720 frames on either side.
                const std::size_t reach = static_cast<std::size_t>(0.015 * 48'000);
                double around = 0.0;
                for (std::size_t f = w - reach; f < w + reach; ++f) around += double{out[2 * f]} * out[2 * f];
                around = std::sqrt(around / (2.0 * reach));
                EXPECT_GT(around, 0.25 * level)
                    << name << " at pitch " << pitch << ": a gap at the loop point";
            }
        }
    }
}

}  // namespace
}  // namespace app::test
