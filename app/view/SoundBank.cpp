/*
 * Renders audio clips to sample buffers and builds the mixer's voices from them. synthesiseAll
 * fills the cache ahead of time; voices asks through the same samples method, so a clip not yet
 * prepared is rendered when first played. The cache is keyed by the clip's address, so clips must
 * stay alive and in place while the bank is used.
 */
#include "app/view/SoundBank.h"

#include <stdexcept>

#include "platform/assets/AudioClip.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Debug.h"

namespace app {

std::size_t SoundBank::synthesiseAll(engine::AssetDatabase& assets) {
    std::size_t made = 0;
    for (const std::string& name : assets.names(typeid(engine::AudioClip))) {
        if (const engine::AudioClip* clip = assets.find<engine::AudioClip>(name)) {
            if (!samples(*clip).empty()) ++made;
        }
    }
    return made;
}

const std::vector<float>& SoundBank::samples(const engine::AudioClip& clip) {
    if (const auto it = samples_.find(&clip); it != samples_.end()) return it->second;
    // The entry is made before rendering, so a clip that throws leaves an empty one behind and is
    // not tried or logged again.
    std::vector<float>& out = samples_[&clip];
    try {
        out = synth_.render(clip);
    } catch (const std::invalid_argument& error) {
        engine::Debug::LogError(std::string("audio: ") + error.what() + "; the clip stays silent");
    }
    return out;
}

std::vector<Voice> SoundBank::voices(const std::vector<engine::AudioVoice>& playing) {
    std::vector<Voice> out;
    out.reserve(playing.size());
    for (const engine::AudioVoice& v : playing) {
        if (v.held || v.clip == nullptr) continue;
        const std::vector<float>& clip = samples(*v.clip);
        if (clip.empty()) continue;
        Voice voice;
        voice.id = v.id;
        voice.clip = clip;
        // At 48000 samples a second, position 1.5 becomes frame 72000.
        voice.startFrame = v.position * synth_.sampleRate();
        voice.pitch = v.pitch;
        voice.volume = v.volume;
        voice.pan = v.pan;
        voice.loop = v.loop;
        out.push_back(voice);
    }
    return out;
}

}  // namespace app
