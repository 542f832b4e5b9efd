#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentList.h"
#include "platform/core/Engine.h"

namespace engine {

AudioListener::PauseFlag AudioListener::pause;
AudioListener::VolumeLevel AudioListener::volume;

// The flags live in the current engine's audio system; with no engine they read as the defaults.
AudioListener::PauseFlag& AudioListener::PauseFlag::operator=(bool paused) {
    if (Engine* e = Engine::currentOrNull()) AudioSystem::of(*e).setListenerPaused(paused);
    return *this;
}

AudioListener::PauseFlag::operator bool() const {
    Engine* e = Engine::currentOrNull();
    return e && AudioSystem::of(*e).listenerPaused();
}

AudioListener::VolumeLevel& AudioListener::VolumeLevel::operator=(float level) {
    if (Engine* e = Engine::currentOrNull()) AudioSystem::of(*e).setListenerVolume(level);
    return *this;
}

AudioListener::VolumeLevel::operator float() const {
    Engine* e = Engine::currentOrNull();
    return e ? AudioSystem::of(*e).listenerVolume() : 1.0f;
}

void AudioListener::Awake() { order_ = ComponentList<AudioListener>::nextOrder(); }
void AudioListener::OnEnable() { AudioSystem::of(Engine::current()).add(*this); }
void AudioListener::OnDisable() { AudioSystem::of(Engine::current()).remove(*this); }
void AudioListener::OnDestroy() { AudioSystem::of(Engine::current()).remove(*this); }

}  // namespace engine
