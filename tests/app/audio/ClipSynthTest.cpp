#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "app/audio/ClipSynth.h"

namespace app::test {
namespace {

constexpr int kRate = 48'000;

// A bare tone at full volume with no fades, so the oscillator shows through unchanged.
void setTone(engine::AudioClip& clip, engine::Waveform waveform, float frequency, float endFrequency,
             float duration) {
    clip.waveform = waveform;
    clip.frequency = frequency;
    clip.endFrequency = endFrequency;
    clip.duration = duration;
    clip.attack = 0.0f;
    clip.release = 0.0f;
    clip.volume = 1.0f;
}

std::vector<float> renderTone(const ClipSynth& synth, engine::Waveform waveform, float frequency,
                              float endFrequency, float duration) {
    engine::AudioClip clip("Test");
    setTone(clip, waveform, frequency, endFrequency, duration);
    return synth.render(clip);
}

// Times (in frames, sub-frame by linear interpolation) where the signal crosses zero going up.
std::vector<double> risingCrossings(const std::vector<float>& s) {
    std::vector<double> at;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            at.push_back(static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]));
        }
    }
    return at;
}

// Frequency from the period between the two rising crossings nearest to a frame.
double frequencyNear(const std::vector<float>& s, double frame) {
    const std::vector<double> at = risingCrossings(s);
    auto next = std::lower_bound(at.begin(), at.end(), frame);
    if (next == at.end()) --next;
    if (next == at.begin()) ++next;
    return kRate / (*next - *(next - 1));
}

TEST(ClipSynth, EveryToneRepeatsAtItsFrequency) {
    const ClipSynth synth;
    for (engine::Waveform waveform : {engine::Waveform::Sine, engine::Waveform::Square,
                                      engine::Waveform::Triangle, engine::Waveform::Saw}) {
        for (float frequency : {110.0f, 440.0f, 3'000.0f}) {
            const std::vector<float> s = renderTone(synth, waveform, frequency, frequency, 1.0f);
            const auto cycles = static_cast<double>(risingCrossings(s).size());
            EXPECT_NEAR(cycles, frequency, 1.0)
                << "waveform " << static_cast<int>(waveform) << " at " << frequency << " Hz";
        }
    }
}

TEST(ClipSynth, SweepStartsAndEndsAtItsFrequenciesAlongTheChosenCurve) {
    struct Case {
        SweepCurve curve;
        float from;
        float to;
        double middle;  // Hz halfway through
    };
    const Case cases[] = {
        {SweepCurve::Exponential, 200.0f, 2'000.0f, std::sqrt(200.0 * 2'000.0)},
        {SweepCurve::Linear, 200.0f, 2'000.0f, 1'100.0},
        {SweepCurve::Exponential, 1'500.0f, 300.0f, std::sqrt(1'500.0 * 300.0)},
        {SweepCurve::Linear, 1'500.0f, 300.0f, 900.0},
    };
    for (const Case& c : cases) {
        const ClipSynth synth(SynthSettings{.sweep = c.curve});
        const std::vector<float> s = renderTone(synth, engine::Waveform::Sine, c.from, c.to, 4.0f);
        const auto last = static_cast<double>(s.size() - 1);
        SCOPED_TRACE(testing::Message() << (c.curve == SweepCurve::Linear ? "linear " : "exponential ")
                                        << c.from << " -> " << c.to);
        EXPECT_NEAR(frequencyNear(s, 0.0), c.from, c.from * 0.03);
        EXPECT_NEAR(frequencyNear(s, last / 2.0), c.middle, c.middle * 0.03);
        EXPECT_NEAR(frequencyNear(s, last), c.to, c.to * 0.03);
    }
}

TEST(ClipSynth, EnvelopeStartsAndEndsAtZeroAndPeaksAtTheVolume) {
    const ClipSynth synth;
    for (engine::Waveform waveform :
         {engine::Waveform::Sine, engine::Waveform::Square, engine::Waveform::Triangle, engine::Waveform::Saw,
          engine::Waveform::Noise}) {
        engine::AudioClip clip("Test");
        setTone(clip, waveform, 440.0f, 440.0f, 0.2f);
        clip.attack = 0.01f;
        clip.release = 0.05f;
        clip.volume = 0.5f;
        const std::vector<float> s = synth.render(clip);
        SCOPED_TRACE(testing::Message() << "waveform " << static_cast<int>(waveform));
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_EQ(s.back(), 0.0f);
        const float peak = std::fabs(*std::max_element(
            s.begin(), s.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
        EXPECT_LE(peak, 0.5f + 1e-6f);
        EXPECT_GT(peak, 0.4f);
        // Half-way through the attack a square wave is at half the volume.
        if (waveform == engine::Waveform::Square) {
            EXPECT_NEAR(s[240], 0.25f, 0.01f);
        }
    }
}

TEST(ClipSynth, FadesLongerThanTheClipStillStartAndEndSilent) {
    engine::AudioClip clip("Test");
    setTone(clip, engine::Waveform::Square, 440.0f, 440.0f, 0.05f);
    clip.attack = 0.2f;
    clip.release = 0.2f;
    const std::vector<float> s = ClipSynth().render(clip);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    for (float v : s) ASSERT_LE(std::fabs(v), 1.0f);
}

TEST(ClipSynth, NoFadeMeansTheFirstSampleIsAtFullVolume) {
    const std::vector<float> s = renderTone(ClipSynth(), engine::Waveform::Square, 440.0f, 440.0f, 0.1f);
    EXPECT_EQ(s.front(), 1.0f);
}

TEST(ClipSynth, NoiseIsTheSameOnEveryRenderAndFollowsTheSeed) {
    engine::AudioClip clip("Test");
    setTone(clip, engine::Waveform::Noise, 24'000.0f, 24'000.0f, 0.1f);
    const ClipSynth synth;
    const std::vector<float> first = synth.render(clip);
    renderTone(synth, engine::Waveform::Noise, 3'000.0f, 100.0f, 0.3f);  // state must not carry over
    EXPECT_EQ(synth.render(clip), first);
    EXPECT_EQ(ClipSynth().render(clip), first);
    EXPECT_NE(ClipSynth(SynthSettings{.noiseSeed = 7}).render(clip), first);

    double sum = 0.0;
    double squares = 0.0;
    for (float v : first) {
        ASSERT_LE(std::fabs(v), 1.0f);
        sum += v;
        squares += static_cast<double>(v) * v;
    }
    const auto n = static_cast<double>(first.size());
    EXPECT_NEAR(sum / n, 0.0, 0.05) << "noise centred on zero";
    EXPECT_NEAR(squares / n, 1.0 / 3.0, 0.05) << "uniform in -1..1, not stuck";
}

TEST(ClipSynth, NoiseDrawsOneValuePerCycleOfItsFrequency) {
    const std::vector<float> s = renderTone(ClipSynth(), engine::Waveform::Noise, 100.0f, 100.0f, 0.1f);
    std::size_t changes = 0;
    for (std::size_t i = 1; i < s.size(); ++i) changes += s[i] != s[i - 1];
    EXPECT_NEAR(static_cast<double>(changes), 10.0, 1.0);
}

TEST(ClipSynth, DurationGivesTheFrameCount) {
    struct Case {
        int rate;
        float duration;
        std::size_t frames;
    };
    const Case cases[] = {{48'000, 0.2f, 9'600},
                          {48'000, 1.0f, 48'000},
                          {44'100, 0.5f, 22'050},
                          {48'000, 0.00001f, 1},
                          {8'000, 0.0333f, 266}};
    for (const Case& c : cases) {
        const ClipSynth synth(SynthSettings{.sampleRate = c.rate});
        EXPECT_EQ(renderTone(synth, engine::Waveform::Sine, 100.0f, 100.0f, c.duration).size(), c.frames)
            << c.duration << " s at " << c.rate << " Hz";
        EXPECT_EQ(synth.frameCount(c.duration), c.frames);
    }
}

TEST(ClipSynth, RecipesItCannotPlayNameTheClipAndField) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* field;
        void (*spoil)(engine::AudioClip&, float nan, float inf);
    };
    const Case cases[] = {
        {"frequency", [](engine::AudioClip& c, float, float) { c.frequency = 0.0f; }},
        {"frequency", [](engine::AudioClip& c, float n, float) { c.frequency = n; }},
        {"endFrequency", [](engine::AudioClip& c, float, float) { c.endFrequency = 30'000.0f; }},
        {"endFrequency", [](engine::AudioClip& c, float, float) { c.endFrequency = -5.0f; }},
        {"duration", [](engine::AudioClip& c, float, float) { c.duration = 0.0f; }},
        {"duration", [](engine::AudioClip& c, float, float) { c.duration = 1e9f; }},
        {"duration", [](engine::AudioClip& c, float, float i) { c.duration = i; }},
        {"volume", [](engine::AudioClip& c, float, float) { c.volume = 1.5f; }},
        {"volume", [](engine::AudioClip& c, float, float) { c.volume = -0.1f; }},
        {"attack", [](engine::AudioClip& c, float, float) { c.attack = -0.01f; }},
        {"release", [](engine::AudioClip& c, float, float i) { c.release = i; }},
    };
    const ClipSynth synth;
    for (const Case& c : cases) {
        engine::AudioClip clip("Laser");
        c.spoil(clip, nan, inf);
        try {
            synth.render(clip);
            ADD_FAILURE() << "accepted a bad " << c.field;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("clip 'Laser', field '" + std::string(c.field) + "'"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_THROW(ClipSynth(SynthSettings{.sampleRate = 0}), std::invalid_argument);
}

}  // namespace
}  // namespace app::test
