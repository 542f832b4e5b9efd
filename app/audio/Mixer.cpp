/*
 * Plays a set of voices by resampling their clips and adding them into one stereo buffer. A
 * snapshot enters through setVoices, which cleans each voice and finds its read position; mix then
 * moves those positions on by pitch and bends loud sums towards full scale. Both work on voices_
 * without a lock, so the calls must not overlap. The 16-bit mix runs the float one block by block.
 */
#include "app/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace app {

Mixer::Mixer(MixerSettings settings) : settings_(settings) {
    if (settings_.maxVoices == 0 || settings_.blockFrames == 0) {
        throw std::invalid_argument("mixer: maxVoices and blockFrames must be at least 1");
    }
    // Both lists get full capacity because setVoices swaps them, so either may be the next one
    // filled.
    voices_.reserve(settings_.maxVoices);
    incoming_.reserve(settings_.maxVoices);
    block_.resize(settings_.blockFrames * 2);
}

Voice Mixer::sanitised(const Voice& voice) const {
    Voice safe = voice;
    // Finiteness is tested first because std::clamp would hand a NaN back. An infinite pitch
    // therefore becomes 0, not maxPitch.
    safe.pitch = std::isfinite(voice.pitch) ? std::clamp(voice.pitch, 0.0f, settings_.maxPitch) : 0.0f;
    safe.volume = std::isfinite(voice.volume) ? std::max(voice.volume, 0.0f) : 0.0f;
    safe.pan = std::isfinite(voice.pan) ? std::clamp(voice.pan, -1.0f, 1.0f) : 0.0f;
    safe.startFrame = std::isfinite(voice.startFrame) ? std::max(voice.startFrame, 0.0) : 0.0;
    return safe;
}

void Mixer::place(VoicePlayback& playback, double frame) {
    const double length = static_cast<double>(playback.voice.clip.size());
    playback.ended = false;
    if (frame < length) {
        playback.position = frame;
    } else if (playback.voice.loop && length > 0.0) {
        // A start past the end wraps: frame 2500 of a 1000-frame loop becomes 500.
        playback.position = std::fmod(frame, length);
    } else {
        playback.position = length;
        playback.ended = true;
    }
}

VoicePlayback Mixer::admit(const Voice& voice) const {
    VoicePlayback playback{.voice = sanitised(voice)};
    const auto known = std::find_if(voices_.begin(), voices_.end(),
                                    [&](const VoicePlayback& v) { return v.voice.id == voice.id; });
    // Clips are compared by address and size, not by content, so new samples written into the same
    // memory count as the same clip.
    const bool sameClip = known != voices_.end() && known->voice.clip.data() == voice.clip.data() &&
                          known->voice.clip.size() == voice.clip.size();
    if (!sameClip) {
        place(playback, playback.voice.startFrame);
    } else if (known->ended && !playback.voice.loop) {
        playback.position = known->position;
        playback.ended = true;
    } else {
        // An ended one-shot that the game turns into a loop picks up again from the start.
        place(playback, known->ended ? 0.0 : known->position);
    }
    return playback;
}

std::size_t Mixer::setVoices(std::span<const Voice> voices) {
    const std::size_t taken = std::min(voices.size(), settings_.maxVoices);
    incoming_.clear();
    // admit looks ids up in voices_, the previous set, so that list must stay untouched until the
    // swap.
    for (std::size_t i = 0; i < taken; ++i) incoming_.push_back(admit(voices[i]));
    voices_.swap(incoming_);
    return taken;
}

float Mixer::softClip(float sample) {
    const float magnitude = std::fabs(sample);
    // Written as a negated comparison so that NaN also takes this branch and comes out as silence.
    if (!(magnitude > kSoftClipKnee)) return std::isnan(sample) ? 0.0f : sample;
    const float room = 1.0f - kSoftClipKnee;
    // The curve leaves the knee with slope 1, so there is no kink. A sum of 1.0 gives 0.8 + 0.2 *
    // tanh(1), about 0.952.
    const float bent = kSoftClipKnee + room * std::tanh((magnitude - kSoftClipKnee) / room);
    return std::copysign(bent, sample);
}

void Mixer::mixVoice(VoicePlayback& playback, float* out, std::size_t frames) {
    const Voice& voice = playback.voice;
    const float* samples = voice.clip.data();
    const std::size_t count = voice.clip.size();
    if (playback.ended || voice.pitch <= 0.0f || count == 0) return;
    // Balance law: centre plays at full volume on both sides, hard pan silences one side.
    const float left = voice.volume * std::min(1.0f, 1.0f - voice.pan);
    const float right = voice.volume * std::min(1.0f, 1.0f + voice.pan);
    const double length = static_cast<double>(count);
    double position = playback.position;
    for (std::size_t f = 0; f < frames; ++f) {
        // The position is below count here: place and the wrap below keep it so, and ended voices
        // have already returned.
        const auto index = static_cast<std::size_t>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        // The last sample blends towards the first in a loop, which hides the seam, and towards
        // silence in a one-shot.
        const float next = index + 1 < count ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
        const float value = samples[index] + (next - samples[index]) * fraction;
        out[2 * f] += value * left;
        out[2 * f + 1] += value * right;
        position += voice.pitch;
        if (position >= length) {
            if (!voice.loop) {
                playback.position = length;
                playback.ended = true;
                return;
            }
            // One step may pass several clip lengths, so a single subtraction is not enough: with
            // length 3, position 2 and pitch 8 give 10, which wraps to 1.
            position = std::fmod(position, length);
        }
    }
    playback.position = position;
}

void Mixer::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (paused_) return;
    const std::size_t frames = out.size() / 2;
    for (VoicePlayback& playback : voices_) mixVoice(playback, out.data(), frames);
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = softClip(out[i]);
}

void Mixer::mix(std::span<std::int16_t> out) {
    const std::size_t frames = out.size() / 2;
    for (std::size_t done = 0; done < frames;) {
        // With blocks of 1024, a request for 2500 frames runs as 1024, 1024 and 452.
        const std::size_t chunk = std::min(frames - done, settings_.blockFrames);
        const std::span<float> block(block_.data(), chunk * 2);
        mix(block);
        for (std::size_t i = 0; i < chunk * 2; ++i) {
            out[done * 2 + i] = static_cast<std::int16_t>(std::lround(block[i] * 32767.0f));
        }
        done += chunk;
    }
    if (out.size() % 2 != 0) out.back() = 0;
}

}  // namespace app
