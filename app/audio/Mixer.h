#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/audio/Voice.h"

namespace app {

// A voice as the mixer plays it.
struct VoicePlayback {
    Voice voice;            // the game's latest settings, made safe (see Mixer::setVoices)
    double position = 0.0;  // frames into the clip, fractional, default 0
    bool ended = false;     // a one-shot that reached its clip end, default false
};

struct MixerSettings {
    std::size_t maxVoices = 64;      // voices mixed at once; the rest of a snapshot is dropped, default 64
    std::size_t blockFrames = 1024;  // frames mixed per pass for 16-bit output, default 1024
    float maxPitch = 16.0f;          // fastest playback speed, default 16
};

// Mixes mono clip voices into interleaved stereo (left, right). After construction nothing
// allocates, so it can run on the audio thread.
class Mixer {
  public:
    // Sums up to this level pass through unchanged; louder sums bend smoothly towards 1.
    static constexpr float kSoftClipKnee = 0.8f;

    // Throws std::invalid_argument when maxVoices or blockFrames is 0.
    explicit Mixer(MixerSettings settings = {});

    // Replaces the voice set with the game's snapshot. An id already playing keeps its position
    // (and an ended one-shot stays ended); a new id, or a known id with another clip, starts at its
    // startFrame; ids missing from the snapshot stop. A pitch that is not positive holds the
    // voice silent; pitch above maxPitch is capped; negative or non-finite volume is 0; pan is
    // clamped to -1..1. Returns how many voices were taken (at most maxVoices).
    std::size_t setVoices(std::span<const Voice> voices);

    // While paused the output is silent and no voice moves.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Overwrites the buffer with out.size() / 2 stereo frames; an odd last sample is silence.
    void mix(std::span<float> out);
    void mix(std::span<std::int16_t> out);

    std::span<const VoicePlayback> voices() const { return voices_; }
    static float softClip(float sample);

  private:
    VoicePlayback admit(const Voice& voice) const;
    Voice sanitised(const Voice& voice) const;
    static void place(VoicePlayback& playback, double frame);
    static void mixVoice(VoicePlayback& playback, float* out, std::size_t frames);

    MixerSettings settings_;
    std::vector<VoicePlayback> voices_;
    std::vector<VoicePlayback> incoming_;
    std::vector<float> block_;
    bool paused_ = false;
};

}  // namespace app
