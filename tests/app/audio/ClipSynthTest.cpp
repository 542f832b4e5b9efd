/*
 * Renders clips from short recipes and measures the samples, so the synth is judged by pitch,
 * level and continuity and not against stored audio. Pitch is read from upward zero crossings,
 * loudness from a root-mean-square level and clicks from the largest step between neighbouring
 * frames. Most tests start from a bare tone without fades and add one property at a time, so a
 * failure points to that property. The rest check frame counts, repeatable noise and the errors
 * for recipes that cannot be played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "app/audio/ClipSynth.h"

namespace app::test {
namespace {

// Turns seconds into frame numbers in the measurements. It must equal the sample rate of a default
// ClipSynth, or the frequencies read back come out scaled.
constexpr int kRate = 48'000;

// A bare tone at full volume with no fades, so the oscillator shows through unchanged.
void setTone(engine::AudioClip& clip, engine::Waveform waveform, float frequency, float endFrequency,
             float duration) {
    // Sets only these seven fields; decay, filter, notes and the other shapes keep the clip's
    // defaults, which the tests rely on being inactive.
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
        // Strictly below zero on one side and zero or above on the other, so a sample of exactly 0
        // is counted once and not twice.
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            // For samples -0.2 and 0.6 the fraction is -0.2 / -0.8 = 0.25, a quarter of the way
            // from frame i - 1 to frame i.
            at.push_back(static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]));
        }
    }
    return at;
}

// Frequency from the period between the two rising crossings nearest to a frame.
double frequencyNear(const std::vector<float>& s, double frame) {
    const std::vector<double> at = risingCrossings(s);
    // Finds the first crossing at or after the frame. Past the last crossing it steps back one,
    // and at the first it steps on one, so that next - 1 is valid as well. The signal needs at
    // least two rising crossings.
    auto next = std::lower_bound(at.begin(), at.end(), frame);
    if (next == at.end()) --next;
    if (next == at.begin()) ++next;
    // Crossings 100 frames apart give 48,000 / 100 = 480 Hz.
    return kRate / (*next - *(next - 1));
}

TEST(ClipSynth, EveryToneRepeatsAtItsFrequency) {
    const ClipSynth synth;
    for (engine::Waveform waveform : {engine::Waveform::Sine, engine::Waveform::Square,
                                      engine::Waveform::Triangle, engine::Waveform::Saw}) {
        for (float frequency : {110.0f, 440.0f, 3'000.0f}) {
            const std::vector<float> s = renderTone(synth, waveform, frequency, frequency, 1.0f);
            // The clip lasts one second, so the number of crossings is the frequency in Hz. A rise
            // at the very first frame has no negative sample before it and goes uncounted, hence
            // the tolerance of one.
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
    // An exponential sweep passes its geometric mean halfway, a linear one the plain average: from
    // 200 to 2,000 Hz that is about 632 Hz against 1,100 Hz.
    const Case cases[] = {
        {SweepCurve::Exponential, 200.0f, 2'000.0f, std::sqrt(200.0 * 2'000.0)},
        {SweepCurve::Linear, 200.0f, 2'000.0f, 1'100.0},
        {SweepCurve::Exponential, 1'500.0f, 300.0f, std::sqrt(1'500.0 * 300.0)},
        {SweepCurve::Linear, 1'500.0f, 300.0f, 900.0},
    };
    for (const Case& c : cases) {
        const ClipSynth synth(SynthSettings{.sweep = c.curve});
        // Four seconds make the sweep slow against a single cycle, so the period between two
        // crossings is close to the frequency at that moment. The 3% tolerance covers the change
        // within the cycle.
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
        // The comparison ignores the sign but the element found keeps its own, so a negative peak
        // needs the outer fabs.
        const float peak = std::fabs(*std::max_element(
            s.begin(), s.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
        EXPECT_LE(peak, 0.5f + 1e-6f);
        EXPECT_GT(peak, 0.4f);
        // Half-way through the attack a square wave is at half the volume.
        if (waveform == engine::Waveform::Square) {
            // The attack of 0.01 s is 480 frames, so frame 240 has a gain of one half: 0.5 * 0.5 =
            // 0.25. At 440 Hz it lies 2.2 cycles in, on the positive half of the square.
            EXPECT_NEAR(s[240], 0.25f, 0.01f);
        }
    }
}

TEST(ClipSynth, FadesLongerThanTheClipStillStartAndEndSilent) {
    engine::AudioClip clip("Test");
    setTone(clip, engine::Waveform::Square, 440.0f, 440.0f, 0.05f);
    // Each fade is four times as long as the 0.05 s clip, so neither can run in full and the two
    // overlap.
    clip.attack = 0.2f;
    clip.release = 0.2f;
    const std::vector<float> s = ClipSynth().render(clip);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    for (float v : s) ASSERT_LE(std::fabs(v), 1.0f);
}

TEST(ClipSynth, NoFadeMeansTheFirstSampleIsAtFullVolume) {
    const std::vector<float> s = renderTone(ClipSynth(), engine::Waveform::Square, 440.0f, 440.0f, 0.1f);
    // A square starts on its high half, so without an attack the first frame is already 1. A
    // hidden fade would show up here.
    EXPECT_EQ(s.front(), 1.0f);
}

TEST(ClipSynth, NoiseIsTheSameOnEveryRenderAndFollowsTheSeed) {
    engine::AudioClip clip("Test");
    // 24 kHz is half the sample rate, so a new value is drawn every two frames: about 2,400 draws
    // in 0.1 s, enough for the statistics below.
    setTone(clip, engine::Waveform::Noise, 24'000.0f, 24'000.0f, 0.1f);
    const ClipSynth synth;
    const std::vector<float> first = synth.render(clip);
    renderTone(synth, engine::Waveform::Noise, 3'000.0f, 100.0f, 0.3f);  // state must not carry over
    EXPECT_EQ(synth.render(clip), first);
    // A fresh synth with the default seed must agree too, so the noise depends on neither the
    // object nor its earlier renders.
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
    // The mean of 2,400 uniform draws scatters by about 0.012, so 0.05 is roughly four standard
    // deviations. The seed is fixed, so the outcome does not vary between runs.
    EXPECT_NEAR(sum / n, 0.0, 0.05) << "noise centred on zero";
    EXPECT_NEAR(squares / n, 1.0 / 3.0, 0.05) << "uniform in -1..1, not stuck";
}

TEST(ClipSynth, NoiseDrawsOneValuePerCycleOfItsFrequency) {
    const std::vector<float> s = renderTone(ClipSynth(), engine::Waveform::Noise, 100.0f, 100.0f, 0.1f);
    std::size_t changes = 0;
    for (std::size_t i = 1; i < s.size(); ++i) changes += s[i] != s[i - 1];
    // 100 Hz for 0.1 s is ten cycles. The first value is not a change, so nine or ten changes are
    // right.
    EXPECT_NEAR(static_cast<double>(changes), 10.0, 1.0);
}

TEST(ClipSynth, DurationGivesTheFrameCount) {
    struct Case {
        int rate;
        float duration;
        std::size_t frames;
    };
    // The last two rows fix the rounding: 0.48 of a frame still gives one frame, and 8,000 *
    // 0.0333 = 266.4 gives 266.
    const Case cases[] = {{48'000, 0.2f, 9'600},
                          {48'000, 1.0f, 48'000},
                          {44'100, 0.5f, 22'050},
                          {48'000, 0.00001f, 1},
                          {8'000, 0.0333f, 266}};
    for (const Case& c : cases) {
        const ClipSynth synth(SynthSettings{.sampleRate = c.rate});
        EXPECT_EQ(renderTone(synth, engine::Waveform::Sine, 100.0f, 100.0f, c.duration).size(), c.frames)
            << c.duration << " s at " << c.rate << " Hz";
        // The announced count has to match what render returns, so a caller can rely on it without
        // rendering.
        EXPECT_EQ(synth.frameCount(c.duration), c.frames);
    }
}

TEST(ClipSynth, RecipesItCannotPlayNameTheClipAndField) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* field;
        // A plain function pointer accepts only lambdas without captures, which is why NaN and
        // infinity are passed in as arguments.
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
        {"decay", [](engine::AudioClip& c, float, float) { c.decay = -1.0f; }},
        {"noise", [](engine::AudioClip& c, float, float) { c.noise = 1.2f; }},
        {"subOctave", [](engine::AudioClip& c, float n, float) { c.subOctave = n; }},
        {"lowpass", [](engine::AudioClip& c, float, float) { c.lowpass = -100.0f; }},
        {"tremolo", [](engine::AudioClip& c, float, float i) { c.tremolo = i; }},
        {"tremoloDepth", [](engine::AudioClip& c, float, float) { c.tremoloDepth = 2.0f; }},
        {"noteLength", [](engine::AudioClip& c, float, float) { c.noteLength = -0.1f; }},
        {"notes",
         [](engine::AudioClip& c, float, float) {
             c.notes = {0.0f, 60.0f};
         }},
        {"notes", [](engine::AudioClip& c, float n, float) { c.notes = {n}; }},
        // Three octaves and a semitone above 3 kHz is past half the sample rate.
        {"notes",
         [](engine::AudioClip& c, float, float) {
             // 37 semitones multiply the pitch by 2^(37/12), about 8.48, which gives some 25,400
             // Hz against a limit of 24,000. With 36 it would land exactly on the limit.
             c.frequency = c.endFrequency = 3'000.0f;
             c.notes = {0.0f, 37.0f};
         }},
    };
    const ClipSynth synth;
    for (const Case& c : cases) {
        // A fresh clip for each case, so only the spoiled field is wrong and the error cannot name
        // one left over from the case before.
        engine::AudioClip clip("Laser");
        c.spoil(clip, nan, inf);
        try {
            synth.render(clip);
            // Notes the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted a bad " << c.field;
        } catch (const std::invalid_argument& e) {
            // The message must name both the clip and the field, so that whoever wrote the recipe
            // can find the mistake.
            EXPECT_NE(std::string(e.what()).find("clip 'Laser', field '" + std::string(c.field) + "'"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_THROW(ClipSynth(SynthSettings{.sampleRate = 0}), std::invalid_argument);
}

// Root-mean-square level of frames [from, to).
double levelOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // Sums in double, since tens of thousands of small squares added up in float would lose
    // precision. The range must hold at least one frame and end within the signal, because its
    // length is the divisor.
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

double largestStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double largest = 0.0;
    // Starts at from + 1, so only steps with both frames inside the range count and nothing before
    // it is read. A range of one frame gives 0.
    for (std::size_t i = from + 1; i < to; ++i)
        largest = std::max(largest, std::fabs(double{s[i]} - s[i - 1]));
    return largest;
}

TEST(ClipSynth, ALoopingClipRunsFromItsLastFrameIntoItsFirstWithoutASeam) {
    // A tone whose cycles do not fit the clip, with a pulse that does not either: played straight,
    // the end would jump back to another point of the wave. The second recipe is the music's kind.
    const auto recipe = [](engine::AudioClip& clip, bool notes) {
        // 97 Hz for 1.013 s is 98.26 cycles, and the 9 Hz tremolo makes 9.12 pulses, so both are
        // cut off mid-cycle at the end.
        setTone(clip, engine::Waveform::Sine, 97.0f, 97.0f, 1.013f);
        clip.subOctave = 0.5f;
        clip.tremolo = 9.0f;
        clip.lowpass = 1'500.0f;
        if (notes) {
            clip.notes = {0.0f, 7.0f, 3.0f};
            clip.decay = 0.2f;
        }
    };
    for (const bool notes : {false, true}) {
        engine::AudioClip clip("Riff");
        recipe(clip, notes);
        const std::vector<float> straight = ClipSynth().render(clip);
        clip.loop = true;
        const std::vector<float> looped = ClipSynth().render(clip);
        // Joining the ends must not change the length, or the loop would drift against anything
        // timed by the clip's duration.
        ASSERT_EQ(looped.size(), straight.size());
        // Measures only steps between neighbours inside the clip. The jump from last frame to
        // first is left out, as it is the value being judged against this one.
        const double inner = largestStep(looped, 0, looped.size());
        EXPECT_LE(std::fabs(double{looped.front()} - looped.back()), inner)
            << (notes ? "notes" : "tone") << ": the step across the loop point is no larger than any inside";
        if (!notes) {
            // Shows that the recipe really has a seam to hide; if the straight render joined up by
            // itself, the check above would prove nothing.
            EXPECT_GT(std::fabs(double{straight.front()} - straight.back()), 3.0 * inner)
                << "the fold is what joins it";
        }
    }
}

TEST(ClipSynth, NotesPlayInTurnAtTheirPitchAndTheLastRingsOn) {
    engine::AudioClip clip("Jingle");
    setTone(clip, engine::Waveform::Sine, 440.0f, 440.0f, 1.0f);
    // Offsets in semitones from the clip's frequency: 12 doubles 440 Hz to 880, -12 halves it to
    // 220. Each note takes 0.2 s, and the last goes on from 0.4 s to the end of the clip.
    clip.notes = {0.0f, 12.0f, -12.0f};
    clip.noteLength = 0.2f;
    const std::vector<float> s = ClipSynth().render(clip);
    // The first three times lie in the middle of a note, away from the changes. The one at 0.9 s
    // is long after the last note began and must still hear it.
    const struct {
        double at;  // seconds
        double hertz;
    } heard[] = {{0.1, 440.0}, {0.3, 880.0}, {0.5, 220.0}, {0.9, 220.0}};
    for (const auto& h : heard)
        EXPECT_NEAR(frequencyNear(s, h.at * kRate), h.hertz, h.hertz * 0.01) << h.at << " s";

    // Each note falls, and the next starts from silence: no click where a quiet tail meets a loud
    // start (437 Hz is mid-cycle at the change).
    clip.frequency = clip.endFrequency = 437.0f;
    // The decay fits four times into a 0.2 s note, which leaves e^-4, about 0.02, of its level
    // when the next one begins.
    clip.decay = 0.05f;
    const std::vector<float> plucked = ClipSynth().render(clip);
    // Frame 9,600, the first of the second note. At 437 Hz the first note has run 87.4 cycles by
    // then, so its wave is not at zero by itself.
    const auto boundary = static_cast<std::size_t>(0.2 * kRate);
    EXPECT_LT(std::fabs(plucked[boundary]), 0.02f);
    // A sine changes fastest at its zero crossing, by 2 * pi * f / rate per frame. The second note
    // is an octave up at 874 Hz, giving about 0.114; a larger step would be a click rather than
    // part of the tone.
    const double steepestTone = 2.0 * 3.14159 * 874.0 / kRate;  // a full-volume sine of the second note
    EXPECT_LT(largestStep(plucked, boundary - 400, boundary + 400), steepestTone * 1.05);
}

TEST(ClipSynth, DecayLowpassNoiseAndTremoloShapeTheSoundAsNamed) {
    const ClipSynth synth;
    // A plain 2 kHz square, full volume, no fades, with one of the shapes added.
    const auto render = [&](void (*shape)(engine::AudioClip&)) {
        // The shape is a captureless lambda applied after setTone, so it can override anything set
        // there.
        engine::AudioClip clip("Tone");
        setTone(clip, engine::Waveform::Square, 2'000.0f, 2'000.0f, 1.0f);
        shape(clip);
        return synth.render(clip);
    };
    const std::vector<float> bare = render([](engine::AudioClip&) {});

    // Down to 1/e each 0.1 s: after 0.3 s a twentieth of the start.
    const std::vector<float> decayed = render([](engine::AudioClip& c) { c.decay = 0.1f; });
    // Compares two windows of 480 frames, 10 ms each. Their centres are 0.295 s apart, so the
    // ratio expected is nearer e^-2.95 = 0.052 than e^-3 = 0.050, well within the tolerance.
    EXPECT_NEAR(levelOf(decayed, 14'400 - 240, 14'400 + 240) / levelOf(decayed, 0, 480), std::exp(-3.0),
                0.01);

    const std::vector<float> soft = render([](engine::AudioClip& c) { c.lowpass = 200.0f; });
    // Both levels skip the first 0.1 s, so the filter's start-up does not count.
    EXPECT_LT(levelOf(soft, 4'800, 48'000), 0.2 * levelOf(bare, 4'800, 48'000))
        << "a 2 kHz tone through a 200 Hz filter is mostly gone";

    const std::vector<float> noisy = render([](engine::AudioClip& c) { c.noise = 1.0f; });
    int changes = 0;
    for (std::size_t i = 1; i < noisy.size(); ++i) changes += noisy[i] != noisy[i - 1];
    // There are 47,999 neighbouring pairs. The square alone would change only about 4,000 times,
    // twice in each of its 2,000 cycles.
    EXPECT_GT(changes, 47'000) << "white noise moves every frame, not with the tone";

    // Full at each pulse (every 0.1 s), silent halfway between.
    const std::vector<float> pulsed = render([](engine::AudioClip& c) {
        c.tremolo = 10.0f;
        c.tremoloDepth = 1.0f;
    });
    // Frame 4,800 is the pulse at 0.1 s and frame 2,400 the gap at 0.05 s. Windows of 100 frames
    // to each side keep the reading close to those moments, and a full-volume square has a level
    // of 1 without the tremolo.
    EXPECT_GT(levelOf(pulsed, 4'800 - 100, 4'800 + 100), 0.95);
    EXPECT_LT(levelOf(pulsed, 2'400 - 100, 2'400 + 100), 0.05);
}

}  // namespace
}  // namespace app::test
