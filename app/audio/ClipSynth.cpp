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
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 1u) { advance(); }
    void advance() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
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
            return noise.value();
    }
    return 0.0;
}

// Linear fade-in over the attack and fade-out over the release; when they overlap the two
// multiply, so a short clip still starts and ends at zero.
double envelope(std::size_t i, std::size_t count, double attackFrames, double releaseFrames) {
    double gain = 1.0;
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
    if (!std::isfinite(clip.volume) || clip.volume < 0.0f || clip.volume > 1.0f) {
        reject(clip, "volume", "must be between 0 and 1", clip.volume);
    }
    if (!std::isfinite(clip.attack) || clip.attack < 0.0f) {
        reject(clip, "attack", "must be 0 s or more", clip.attack);
    }
    if (!std::isfinite(clip.release) || clip.release < 0.0f) {
        reject(clip, "release", "must be 0 s or more", clip.release);
    }
}

double ClipSynth::frequencyAt(const engine::AudioClip& clip, double progress) const {
    const double start = clip.frequency;
    const double end = clip.endFrequency;
    if (settings_.sweep == SweepCurve::Linear) return start + (end - start) * progress;
    return start * std::pow(end / start, progress);
}

std::vector<float> ClipSynth::render(const engine::AudioClip& clip) const {
    validate(clip);
    const std::size_t count = frameCount(clip.duration);
    const double rate = settings_.sampleRate;
    const double attackFrames = clip.attack * rate;
    const double releaseFrames = clip.release * rate;
    NoiseSource noise(settings_.noiseSeed);
    std::vector<float> samples(count);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double gain = envelope(i, count, attackFrames, releaseFrames) * clip.volume;
        samples[i] = static_cast<float>(oscillator(clip.waveform, phase, noise) * gain);
        const double progress = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        // At most half a cycle per frame (frequencies stop at half the rate), so one wrap is enough.
        phase += frequencyAt(clip, progress) / rate;
        if (phase >= 1.0) {
            phase -= 1.0;
            noise.advance();
        }
    }
    return samples;
}

}  // namespace app
