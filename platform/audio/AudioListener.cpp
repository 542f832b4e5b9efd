/*
 * Forwards the static pause and volume settings to the current engine's audio system, so a change
 * of engine changes what they read. The component half gives the listener an order number at
 * Awake, then enters it in that system while it is enabled.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentList.h"
#include "platform/core/Engine.h"

namespace engine {

AudioListener::PauseFlag AudioListener::pause;
AudioListener::VolumeLevel AudioListener::volume;

// The flags live in the current engine's audio system; with no engine they read as the defaults.
namespace {
AudioSystem* current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<AudioSystem>() : nullptr;
}
}  // namespace

AudioListener::PauseFlag& AudioListener::PauseFlag::operator=(bool paused) {
    // When current() finds no system the write is dropped, and a later read gives the default.
    if (AudioSystem* audio = current()) audio->setListenerPaused(paused);
    return *this;
}

AudioListener::PauseFlag::operator bool() const {
    AudioSystem* audio = current();
    return audio && audio->listenerPaused();
}

AudioListener::VolumeLevel& AudioListener::VolumeLevel::operator=(float level) {
    if (AudioSystem* audio = current()) audio->setListenerVolume(level);
    return *this;
}

AudioListener::VolumeLevel::operator float() const {
    AudioSystem* audio = current();
    return audio ? audio->listenerVolume() : 1.0f;
}

// Drawn here and not in OnEnable, so a listener switched off and on again registers under the same
// number.
void AudioListener::Awake() { order_ = ComponentList<AudioListener>::nextOrder(); }
void AudioListener::OnEnable() { Engine::current().system<AudioSystem>().add(*this); }
void AudioListener::OnDisable() { Engine::current().system<AudioSystem>().remove(*this); }
void AudioListener::OnDestroy() { Engine::current().system<AudioSystem>().remove(*this); }

}  // namespace engine
