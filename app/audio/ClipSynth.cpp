/*
 * Renders an AudioClip description into mono float samples by arithmetic alone, with the same
 * result for the same clip and settings. render() first has validate() throw on fields out of
 * range, and the later steps lean on those limits. Then each frame passes through one chain: swept
 * frequency, note pitch, oscillator, hiss, sub-octave, low-pass and gain. Phases, filter and noise
 * generators are locals of render(), so calls share no state; a looping clip is rendered a little
 * too long and blended back into its start.
 */
#include "app/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>

namespace app {
namespace {

// Xorshift: tiny, fast and the same on every machine, unlike std::uniform_real_distribution.
class NoiseSource {
  public:
    // Xorshift never leaves zero, so a zero seed becomes 1. The first advance() gives value_ a
    // real sample at once.
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 1u) { advance(); }
    void advance() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Scales the 32-bit state to the range from -1 to just under 1; a state of 2147483648
        // gives 0.
        value_ = static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    double value() const { return value_; }

  private:
    std::uint32_t state_;
    double value_ = 0.0;
};

// Every shape starts at zero (except square and noise) and rises, so a clip starts smoothly.
double oscillator(engine::Waveform waveform, double phase, const NoiseSource& noise) {
    switch (waveform) {
        case engine::Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case engine::Waveform::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case engine::Waveform::Triangle:
            if (phase < 0.25) return 4.0 * phase;
            return phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
        case engine::Waveform::Saw:
            return phase < 0.5 ? 2.0 * phase : 2.0 * phase - 2.0;
        case engine::Waveform::Noise:
            // The value is held between calls; render() advances it once per cycle, so the clip's
            // frequency sets how fast this noise changes.
            return noise.value();
    }
    return 0.0;
}

// Linear fade-in over the attack and fade-out over the release; when they overlap the two
// multiply, so a short clip still starts and ends at zero.
double envelope(std::size_t i, std::size_t count, double attackFrames, double releaseFrames) {
    double gain = 1.0;
    // With both fades set, the first and the last frame get 0: for 100 frames and a release of 10,
    // frame 94 is at (99 - 94) / 10 = 0.5.
    if (attackFrames > 0.0) gain = std::min(1.0, static_cast<double>(i) / attackFrames);
    if (releaseFrames > 0.0) gain *= std::min(1.0, static_cast<double>(count - 1 - i) / releaseFrames);
    return gain;
}

[[noreturn]] void reject(const engine::AudioClip& clip, const char* field, const std::string& problem,
                         double got) {
    std::ostringstream text;
    text << "clip '" << clip.name << "', field '" << field << "': " << problem << ", got " << got;
    throw std::invalid_argument(text.str());
}

}  // namespace

ClipSynth::ClipSynth(SynthSettings settings) : settings_(settings) {
    if (settings_.sampleRate <= 0) {
        throw std::invalid_argument("clip synth: sample rate must be positive, got " +
                                    std::to_string(settings_.sampleRate));
    }
}

std::size_t ClipSynth::frameCount(float duration) const {
    if (!(duration > 0.0f) || !std::isfinite(duration)) return 0;
    const double frames = std::round(static_cast<double>(duration) * settings_.sampleRate);
    // A duration too short for one frame still gives one, so render() never takes a remainder by
    // zero.
    return std::max<std::size_t>(1, static_cast<std::size_t>(frames));
}

void ClipSynth::validate(const engine::AudioClip& clip) const {
    const double nyquist = settings_.sampleRate / 2.0;
    const auto checkFrequency = [&](const char* field, float value) {
        if (!std::isfinite(value) || value <= 0.0f || value > nyquist) {
            std::ostringstream problem;
            problem << "must be above 0 and at most " << nyquist << " Hz";
            reject(clip, field, problem.str(), value);
        }
    };
    checkFrequency("frequency", clip.frequency);
    checkFrequency("endFrequency", clip.endFrequency);
    if (!std::isfinite(clip.duration) || clip.duration <= 0.0f || clip.duration > settings_.maxDuration) {
        std::ostringstream problem;
        problem << "must be above 0 and at most " << settings_.maxDuration << " s";
        reject(clip, "duration", problem.str(), clip.duration);
    }
    const auto checkShare = [&](const char* field, float value) {
        if (!std::isfinite(value) || value < 0.0f || value > 1.0f)
            reject(clip, field, "must be between 0 and 1", value);
    };
    const auto checkNotNegative = [&](const char* field, float value, const char* unit) {
        if (!std::isfinite(value) || value < 0.0f)
            reject(clip, field, std::string("must be 0 ") + unit + " or more", value);
    };
    checkShare("volume", clip.volume);
    checkNotNegative("attack", clip.attack, "s");
    checkNotNegative("release", clip.release, "s");
    checkNotNegative("decay", clip.decay, "s");
    checkShare("noise", clip.noise);
    checkShare("subOctave", clip.subOctave);
    checkNotNegative("lowpass", clip.lowpass, "Hz");
    checkNotNegative("tremolo", clip.tremolo, "Hz");
    checkShare("tremoloDepth", clip.tremoloDepth);
    checkNotNegative("noteLength", clip.noteLength, "s");
    for (const float note : clip.notes) {
        // A note shifts the pitch by 2^(note/12), so 12 doubles it. The higher end of the sweep is
        // tested, since the frequency stays between both ends.
        const double highest = std::max(clip.frequency, clip.endFrequency) * std::pow(2.0, note / 12.0);
        if (!std::isfinite(note) || note < -kNoteRange || note > kNoteRange || highest > nyquist) {
            std::ostringstream problem;
            problem << "each must be within " << kNoteRange << " semitones and stay at most " << nyquist
                    << " Hz";
            reject(clip, "notes", problem.str(), note);
        }
    }
}

double ClipSynth::frequencyAt(const engine::AudioClip& clip, double progress) const {
    const double start = clip.frequency;
    const double end = clip.endFrequency;
    // From 400 to 100 Hz, halfway is 250 Hz on the linear curve and 200 Hz on the other, which
    // falls by equal ratios. That one divides by start, which validate() keeps above 0.
    if (settings_.sweep == SweepCurve::Linear) return start + (end - start) * progress;
    return start * std::pow(end / start, progress);
}

std::size_t ClipSynth::loopFoldFrames(std::size_t count) const {
    // The quarter limit keeps the tail shorter than the clip; below 4 frames there is no fold.
    return std::min(count / 4, static_cast<std::size_t>(kLoopFold * settings_.sampleRate));
}

std::vector<float> ClipSynth::render(const engine::AudioClip& clip) const {
    validate(clip);
    const std::size_t count = frameCount(clip.duration);
    // A loop renders on past its end and folds that tail over its start, so the last frame runs on
    // into the first as if the sound had never stopped.
    const std::size_t fold = clip.loop ? loopFoldFrames(count) : 0;
    const double rate = settings_.sampleRate;
    // Fades would leave a dip at each repeat, so loops have none.
    const double attackFrames = clip.loop ? 0.0 : clip.attack * rate;
    const double releaseFrames = clip.loop ? 0.0 : clip.release * rate;
    const std::size_t noteCount = clip.notes.size();
    // Without a length of their own the notes share the clip evenly: 4 notes in 1.2 s get 0.3 s
    // each.
    const double noteLength = noteCount == 0           ? clip.duration
                              : clip.noteLength > 0.0f ? clip.noteLength
                                                       : clip.duration / static_cast<double>(noteCount);
    // Weight of a one-pole low-pass; 1 lets every sample through unchanged. A cutoff at a tenth of
    // the rate gives about 0.47.
    const double smoothing =
        clip.lowpass > 0.0f
            ? 1.0 - std::exp(-2.0 * std::numbers::pi * std::min<double>(clip.lowpass, rate) / rate)
            : 1.0;
    NoiseSource noise(settings_.noiseSeed);
    NoiseSource hiss(settings_.noiseSeed ^ 0x5DEECE66u);
    std::vector<float> samples(count + fold);
    double phase = 0.0;
    double subPhase = 0.0;
    double filtered = 0.0;
    for (std::size_t i = 0; i < count + fold; ++i) {
        const double t = static_cast<double>(i) / rate;
        // In the tail of a loop the sweep starts over, as it will when the clip repeats.
        const std::size_t inClip = i % count;
        const double progress =
            count > 1 ? static_cast<double>(inClip) / static_cast<double>(count - 1) : 0.0;
        double frequency = frequencyAt(clip, progress);
        // Past the end, count - 1 - i in envelope() would wrap round, so the tail takes 1.
        double gain = (i < count ? envelope(i, count, attackFrames, releaseFrames) : 1.0) * clip.volume;

        // Each note starts its own fall; short edges keep one note from clicking into the next.
        double noteTime = clip.loop ? std::fmod(t, static_cast<double>(clip.duration)) : t;
        if (noteCount > 0) {
            auto note = static_cast<std::size_t>(noteTime / noteLength);
            const bool held = !clip.loop && note >= noteCount - 1;  // the last note rings to the end
            if (held) note = noteCount - 1;
            note %= noteCount;
            noteTime -= static_cast<double>(note) * noteLength;
            frequency *= std::pow(2.0, clip.notes[note] / 12.0);
            gain *= std::min(1.0, noteTime / kNoteEdge);
            if (!held) gain *= std::clamp((noteLength - noteTime) / kNoteEdge, 0.0, 1.0);
        }
        if (clip.decay > 0.0f) gain *= std::exp(-noteTime / clip.decay);
        // Swings between 1 and 1 - tremoloDepth, starting at 1: a depth of 0.4 reaches 0.6 half a
        // cycle in.
        if (clip.tremolo > 0.0f)
            gain *=
                1.0 - clip.tremoloDepth * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * clip.tremolo * t));

        double value = oscillator(clip.waveform, phase, noise) * (1.0 - clip.noise);
        if (clip.noise > 0.0f) {
            value += hiss.value() * clip.noise;
            hiss.advance();
        }
        // Dividing by the summed weights keeps the mix within -1 to 1.
        if (clip.subOctave > 0.0f)
            value = (value + std::sin(2.0 * std::numbers::pi * subPhase) * clip.subOctave) /
                    (1.0 + clip.subOctave);
        // The filter comes before the gain, so the fades still reach zero instead of being
        // smeared.
        filtered += (value - filtered) * smoothing;
        samples[i] = static_cast<float>(filtered * gain);

        // At most half a cycle per frame (frequencies stop at half the rate), so one wrap is enough.
        phase += frequency / rate;
        if (phase >= 1.0) {
            phase -= 1.0;
            noise.advance();
        }
        subPhase += frequency / (2.0 * rate);
        if (subPhase >= 1.0) subPhase -= 1.0;
    }
    // The first frame is all tail and the blend moves to the clip's own start: with a fold of 4
    // the weights w are 0, 0.25, 0.5 and 0.75.
    for (std::size_t i = 0; i < fold; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(fold);
        samples[i] = static_cast<float>(samples[i] * w + samples[count + i] * (1.0 - w));
    }
    samples.resize(count);
    return samples;
}

}  // namespace app
