/*
 * Feeds the mixer snapshots of voices and compares its interleaved stereo output with values
 * worked out by hand. setVoices replaces the list of what should sound, and mix then moves each
 * voice along its clip; the tests read the resulting positions through voices(). A voice is
 * recognised by its id from one snapshot to the next, which decides whether it plays on or starts
 * at its startFrame. The last tests cover broken settings, 16-bit output and the voice limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "app/audio/Mixer.h"

namespace app::test {
namespace {

// Clips with values that make every output frame traceable to the clip frame it came from.
class MixerTest : public ::testing::Test {
  protected:
    static std::vector<float> constant(float value, std::size_t frames = 1'000) {
        return std::vector<float>(frames, value);
    }
    // Frame i holds i / 1000: linear, so interpolation between frames is exact.
    static std::vector<float> ramp(std::size_t frames) {
        std::vector<float> clip(frames);
        for (std::size_t i = 0; i < frames; ++i) clip[i] = static_cast<float>(i) / 1'000.0f;
        return clip;
    }
    // Sets only the id and the clip; the tests count on the defaults being full volume, centre
    // pan, normal pitch and no loop.
    static Voice voice(std::uint64_t id, const std::vector<float>& clip) {
        return Voice{.id = id, .clip = clip};
    }

    std::vector<float> mix(std::size_t frames) {
        // Filled with a value no mix should produce, so a sample that the mixer leaves unwritten
        // shows up instead of passing as silence.
        std::vector<float> out(frames * 2, -99.0f);
        mixer.mix(std::span<float>(out));
        return out;
    }
    std::vector<float> left(std::size_t frames) {
        const std::vector<float> out = mix(frames);
        std::vector<float> l;
        // Left and right alternate, so frame f has its left sample at 2 * f and its right one at 2
        // * f + 1.
        for (std::size_t f = 0; f < frames; ++f) l.push_back(out[2 * f]);
        return l;
    }

    Mixer mixer;
};

TEST_F(MixerTest, VoicesSumWithTheirVolumesAndPans) {
    const std::vector<float> a = constant(0.25f);
    const std::vector<float> b = constant(0.4f);
    struct Case {
        float panB;
        float left;
        float right;
    };
    // Voice a gives 0.25 on both sides, b gives 0.4 * 0.5 = 0.2. Panning only turns down the far
    // side: at 0.5 the left gets 0.25 + 0.1 = 0.35 while the right keeps 0.45. A pan of -7 acts
    // like -1.
    const Case cases[] = {{0.0f, 0.45f, 0.45f},
                          {-1.0f, 0.45f, 0.25f},
                          {1.0f, 0.25f, 0.45f},
                          {0.5f, 0.35f, 0.45f},
                          {-7.0f, 0.45f, 0.25f}};
    for (const Case& c : cases) {
        Voice second = voice(2, b);
        second.volume = 0.5f;
        second.pan = c.panB;
        const Voice voices[] = {voice(1, a), second};
        mixer.setVoices(voices);
        const std::vector<float> out = mix(8);
        for (std::size_t f = 0; f < 8; ++f) {
            ASSERT_NEAR(out[2 * f], c.left, 1e-6f) << "pan " << c.panB << " frame " << f;
            ASSERT_NEAR(out[2 * f + 1], c.right, 1e-6f) << "pan " << c.panB << " frame " << f;
        }
    }
}

TEST_F(MixerTest, PitchSetsTheSpeedWithLinearInterpolation) {
    const std::vector<float> clip = ramp(1'000);
    for (float pitch : {2.0f, 0.5f, 1.5f, 1.0f}) {
        // The ids become 20, 5, 15 and 10. They must differ, or the mixer would take the next
        // pitch for the same voice and go on from its old position.
        Voice v = voice(static_cast<std::uint64_t>(pitch * 10), clip);
        v.pitch = pitch;
        const Voice voices[] = {v};
        mixer.setVoices(voices);
        const std::vector<float> l = left(20);
        for (std::size_t f = 0; f < 20; ++f) {
            // At pitch 1.5, frame 3 reads the clip at 4.5, halfway between 0.004 and 0.005, which
            // gives 0.0045.
            ASSERT_NEAR(l[f], static_cast<float>(f) * pitch / 1'000.0f, 1e-6f) << "pitch " << pitch;
        }
        EXPECT_DOUBLE_EQ(mixer.voices()[0].position, 20.0 * pitch);
    }
}

TEST_F(MixerTest, LoopWrapsToTheStartAndInterpolatesAcrossTheSeam) {
    const std::vector<float> clip = {0.1f, 0.2f, 0.3f, 0.4f};
    Voice v = voice(1, clip);
    v.loop = true;
    const Voice voices[] = {v};
    mixer.setVoices(voices);
    const std::vector<float> l = left(10);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
    for (std::size_t f = 0; f < 10; ++f) EXPECT_FLOAT_EQ(l[f], expected[f]) << "frame " << f;
    // Ten frames through a clip of four wrap twice, so 10 - 8 = 2 is left.
    EXPECT_DOUBLE_EQ(mixer.voices()[0].position, 2.0);

    // A new id makes the mixer take startFrame. At half speed the three frames read positions 3,
    // 3.5 and 4, and the last of these wraps to 0.
    v.id = 2;
    v.pitch = 0.5f;
    v.startFrame = 3.0;
    const Voice slow[] = {v};
    mixer.setVoices(slow);
    const std::vector<float> seam = left(3);
    EXPECT_FLOAT_EQ(seam[0], 0.4f);
    EXPECT_FLOAT_EQ(seam[1], 0.25f) << "half-way from the last frame back to the first";
    EXPECT_FLOAT_EQ(seam[2], 0.1f);
}

TEST_F(MixerTest, OneShotEndsAtTheClipEndAndStaysEndedUntilPlayedAgain) {
    const std::vector<float> clip = {0.1f, 0.2f, 0.3f, 0.4f};
    const Voice voices[] = {voice(1, clip)};
    mixer.setVoices(voices);
    const std::vector<float> l = left(8);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t f = 0; f < 8; ++f) EXPECT_FLOAT_EQ(l[f], expected[f]) << "frame " << f;
    EXPECT_TRUE(mixer.voices()[0].ended);

    mixer.setVoices(voices);  // the game still lists it: its clock lags the sound card's
    EXPECT_EQ(left(4), std::vector<float>(4, 0.0f));
    EXPECT_TRUE(mixer.voices()[0].ended);

    // The same clip under a new id counts as a new play.
    const Voice again[] = {voice(2, clip)};
    mixer.setVoices(again);
    EXPECT_FLOAT_EQ(left(1)[0], 0.1f);

    Voice late = voice(3, clip);
    // Starting at frame 10 of a four-frame clip leaves nothing to play, so the voice is ended
    // before anything is mixed.
    late.startFrame = 10.0;
    const Voice pastTheEnd[] = {late};
    mixer.setVoices(pastTheEnd);
    EXPECT_TRUE(mixer.voices()[0].ended);
}

TEST_F(MixerTest, SnapshotsKeepKnownVoicesPlayingAndDropMissingOnes) {
    const std::vector<float> clip = ramp(1'000);
    const std::vector<float> other = constant(0.5f);
    Voice v = voice(1, clip);
    v.startFrame = 100.0;
    const Voice first[] = {v};
    mixer.setVoices(first);
    left(10);
    // The startFrame is still 100 in this snapshot, yet it must be ignored because the voice is
    // known; only the volume is taken over.
    v.volume = 0.5f;
    const Voice sameAgain[] = {v};
    mixer.setVoices(sameAgain);
    EXPECT_FLOAT_EQ(left(1)[0], 0.110f * 0.5f) << "goes on from frame 110 with the new volume";

    v.clip = other;
    const Voice newClip[] = {v};
    mixer.setVoices(newClip);
    EXPECT_DOUBLE_EQ(mixer.voices()[0].position, 100.0) << "another clip under the same id starts over";

    mixer.setVoices({});
    EXPECT_TRUE(mixer.voices().empty());
    EXPECT_EQ(left(4), std::vector<float>(4, 0.0f));
}

TEST_F(MixerTest, PauseIsSilentAndHoldsEveryPosition) {
    const std::vector<float> clip = ramp(1'000);
    Voice looping = voice(2, clip);
    looping.loop = true;
    // Three frames read 998, 999 and, after the wrap, 0, which leaves the voice at position 1.
    looping.startFrame = 998.0;
    const Voice voices[] = {voice(1, clip), looping};
    mixer.setVoices(voices);
    left(3);
    mixer.setPaused(true);
    // 50 stereo frames are 100 samples.
    EXPECT_EQ(mix(50), std::vector<float>(100, 0.0f));
    EXPECT_DOUBLE_EQ(mixer.voices()[0].position, 3.0);
    EXPECT_DOUBLE_EQ(mixer.voices()[1].position, 1.0);

    mixer.setVoices(voices);  // snapshots arriving during the pause change nothing
    mixer.setPaused(false);
    EXPECT_FLOAT_EQ(left(1)[0], 0.003f + 0.001f);
}

TEST_F(MixerTest, LoudSumsBendSmoothlyAndStayBounded) {
    const std::vector<float> loud = constant(0.9f);
    const std::vector<float> quiet = constant(-0.3f);
    std::vector<Voice> voices;
    // Twelve voices of 0.9 add up to 10.8, far beyond full scale, so the limiter has to bring them
    // to just under or at 1.
    for (std::uint64_t id = 1; id <= 12; ++id) voices.push_back(voice(id, loud));
    mixer.setVoices(voices);
    for (float sample : mix(16)) {
        EXPECT_LE(sample, 1.0f);
        EXPECT_GT(sample, 0.99f);
    }
    const Voice soft[] = {voice(20, quiet), voice(21, quiet)};
    mixer.setVoices(soft);
    EXPECT_FLOAT_EQ(mix(1)[0], -0.6f) << "below the knee nothing changes";

    float previous = 0.0f;
    // Walks the curve in steps of 0.01. The output may rise by no more than the input did, with a
    // little room for float rounding, so a jump at the knee would be caught.
    for (float x = 0.0f; x < 20.0f; x += 0.01f) {
        const float y = Mixer::softClip(x);
        ASSERT_GE(y, previous) << "monotonic at " << x;
        ASSERT_LE(y, 1.0f) << x;
        ASSERT_EQ(Mixer::softClip(-x), -y) << "symmetric at " << x;
        ASSERT_LT(y - previous, 0.0101f) << "no step at " << x;
        previous = y;
    }
}

TEST_F(MixerTest, BrokenVoiceSettingsNeverReachTheOutput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> clip = constant(0.5f);
    Voice badVolume = voice(1, clip);
    badVolume.volume = nan;
    Voice badPitch = voice(2, clip);
    badPitch.pitch = -1.0f;
    Voice hugeVolume = voice(3, clip);
    hugeVolume.volume = inf;
    Voice badPan = voice(4, clip);
    badPan.pan = nan;
    badPan.startFrame = -std::numeric_limits<double>::infinity();
    // A voice without a clip has no frame to read and must add nothing.
    const Voice empty{.id = 5};
    const Voice voices[] = {badVolume, badPitch, hugeVolume, badPan, empty};
    mixer.setVoices(voices);
    for (float sample : mix(32)) {
        ASSERT_TRUE(std::isfinite(sample));
        ASSERT_LE(std::fabs(sample), 1.0f);
    }
    EXPECT_DOUBLE_EQ(mixer.voices()[1].position, 0.0) << "a pitch below zero holds the voice";
    // The infinite start falls back to 0 and the voice runs at normal speed, so 32 frames mixed
    // put it at 32.
    EXPECT_DOUBLE_EQ(mixer.voices()[3].position, 32.0) << "bad pan and start play from the start, centred";
}

TEST(Mixer, SixteenBitOutputMatchesTheFloatMixAcrossBlocks) {
    const std::vector<float> clip = [] {
        std::vector<float> c(500);
        // The amplitude of 1.4 goes beyond full scale, so the comparison covers the bent part of
        // the curve as well.
        for (std::size_t i = 0; i < c.size(); ++i) c[i] = std::sin(static_cast<float>(i) * 0.05f) * 1.4f;
        return c;
    }();
    Voice v{.id = 1, .clip = clip, .pan = 0.3f};
    const Voice voices[] = {v};
    // Blocks of 16 frames split the 100 frames into six full blocks and one of 4, so a slip at a
    // block boundary or in the short last block would show.
    Mixer floats(MixerSettings{.blockFrames = 16});
    Mixer shorts(MixerSettings{.blockFrames = 16});
    floats.setVoices(voices);
    shorts.setVoices(voices);
    std::vector<float> f(2 * 100 + 1);
    // One sample more than 100 stereo frames need. The filler 1234 proves that the odd last one is
    // written as 0 and not just skipped.
    std::vector<std::int16_t> s(2 * 100 + 1, 1234);
    floats.mix(std::span<float>(f));
    shorts.mix(std::span<std::int16_t>(s));
    for (std::size_t i = 0; i < 200; ++i) {
        ASSERT_EQ(s[i], static_cast<std::int16_t>(std::lround(f[i] * 32767.0f))) << "sample " << i;
    }
    EXPECT_EQ(s.back(), 0) << "an odd last sample is silence";
    EXPECT_EQ(f.back(), 0.0f);
    EXPECT_DOUBLE_EQ(shorts.voices()[0].position, 100.0);
}

TEST(Mixer, TakesAtMostItsVoiceLimit) {
    const std::vector<float> clip(10, 0.1f);
    Mixer mixer(MixerSettings{.maxVoices = 2});
    const Voice voices[] = {{.id = 1, .clip = clip}, {.id = 2, .clip = clip}, {.id = 3, .clip = clip}};
    // The return value is the number of voices taken. The first two in the list are kept and the
    // third is dropped.
    EXPECT_EQ(mixer.setVoices(voices), 2u);
    ASSERT_EQ(mixer.voices().size(), 2u);
    EXPECT_EQ(mixer.voices()[1].voice.id, 2u);
    EXPECT_THROW(Mixer(MixerSettings{.maxVoices = 0}), std::invalid_argument);
}

}  // namespace
}  // namespace app::test
