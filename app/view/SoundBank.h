#pragma once

#include <map>
#include <vector>

#include "app/audio/ClipSynth.h"
#include "app/audio/Voice.h"
#include "platform/audio/AudioVoice.h"

namespace engine {
class AssetDatabase;
class AudioClip;
}  // namespace engine

namespace app {

// The samples of every clip the content names, synthesised once, and the mixer's voices made from
// the audio model's. A clip whose recipe cannot be played is reported once and stays silent.
class SoundBank {
  public:
    explicit SoundBank(int sampleRate = 48'000) : synth_(SynthSettings{.sampleRate = sampleRate}) {}

    // Synthesises every clip of the content now; returns how many were made.
    std::size_t synthesiseAll(engine::AssetDatabase& assets);
    // The clip's samples (synthesised now if it was not), empty for a clip that cannot be played.
    const std::vector<float>& samples(const engine::AudioClip& clip);
    // Voices for the mixer: held ones are left out (the model keeps their place and they come back
    // from there), as are silent clips.
    std::vector<Voice> voices(const std::vector<engine::AudioVoice>& playing);

  private:
    ClipSynth synth_;
    std::map<const engine::AudioClip*, std::vector<float>> samples_;
};

}  // namespace app
