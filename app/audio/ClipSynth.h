#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/assets/AudioClip.h"

namespace app {

// How a clip's pitch travels from its start frequency to its end frequency.
enum class SweepCurve {
    Linear,       // equal Hz per second
    Exponential,  // equal musical steps per second: what a falling "pew" sounds like
};

struct SynthSettings {
    int sampleRate = 48'000;                     // frames per second, default 48,000
    SweepCurve sweep = SweepCurve::Exponential;  // sweep shape, default exponential
    std::uint32_t noiseSeed = 0x9E3779B9u;       // noise generator start state, default fixed
    float maxDuration = 60.0f;                   // seconds a recipe may ask for, default 60
};

// Turns a clip recipe into mono float samples in -1..1. The same recipe always gives the same
// samples (noise restarts from the fixed seed on every clip), so runs are reproducible.
// Noise draws a new random value once per cycle of the clip's frequency: at half the sample rate
// it is a white hiss, lower down a darker rumble, and a sweep moves it like a tone.
class ClipSynth {
  public:
    static constexpr double kNoteEdge = 0.004;  // seconds each note fades in and out over
    static constexpr double kLoopFold = 0.05;   // seconds of a loop's start its run-on end is blended into
    static constexpr float kNoteRange = 48.0f;  // semitones a note may lie from the frequency

    // Throws std::invalid_argument for a sample rate that is not positive.
    explicit ClipSynth(SynthSettings settings = {});

    // Throws std::invalid_argument naming the clip and the field for a recipe it cannot play:
    // non-finite numbers, a frequency (or a note's) outside 0..half the sample rate, a duration that
    // is not positive or longer than maxDuration, a volume or share outside 0..1, a negative time or
    // filter frequency, a note more than kNoteRange semitones away.
    std::vector<float> render(const engine::AudioClip& clip) const;

    // Frames a clip of this many seconds lasts at the synth's rate.
    std::size_t frameCount(float duration) const;
    int sampleRate() const { return settings_.sampleRate; }

  private:
    void validate(const engine::AudioClip& clip) const;
    double frequencyAt(const engine::AudioClip& clip, double progress) const;
    std::size_t loopFoldFrames(std::size_t count) const;

    SynthSettings settings_;
};

}  // namespace app
