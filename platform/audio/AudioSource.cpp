/*
 * Turns calls on a source into requests to the current engine's audio system, which keeps the
 * playbacks; the source holds just its settings and a mark for temporary objects. Play and
 * PlayOneShot check the clip and then the active state before they pass a request on, while the
 * other calls go straight through. Switching the source off or destroying it drops its playbacks.
 */
#include "platform/audio/AudioSource.h"
#include "platform/core/Describe.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {
AudioSystem& audio() { return Engine::current().system<AudioSystem>(); }
}  // namespace

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("playsWhilePaused", &AudioSource::playsWhilePaused)
        .field("group", &AudioSource::group)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause);
}

bool AudioSource::canPlay(const char* call) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource on '") + objectPath() + "': " + call +
                      ": the source is switched off or its object is inactive");
    return false;
}

void AudioSource::Play() {
    if (!clip) {
        Debug::LogWarning("AudioSource on '" + objectPath() + "': Play: no clip");
        return;
    }
    // The clip test above has to come first, because the system dereferences the source's clip
    // without a test of its own.
    if (canPlay("Play")) audio().play(*this, AudioPlayKind::Play);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("AudioSource on '" + objectPath() + "': PlayOneShot: no clip");
        return;
    }
    if (canPlay("PlayOneShot")) audio().playOneShot(*this, *oneShot, volumeScale);
}

void AudioSource::Stop() { audio().stop(*this); }
void AudioSource::Pause() { audio().setPaused(*this, true); }
void AudioSource::UnPause() { audio().setPaused(*this, false); }
bool AudioSource::isPlaying() const { return audio().isPlaying(*this); }
float AudioSource::time() const { return static_cast<float>(audio().time(*this)); }
void AudioSource::SetTime(float seconds) { audio().setTime(*this, seconds); }

void AudioSource::OnEnable() {
    // A source given its clip later is normal: only an explicit Play without one warns.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    audio().stop(*this);
    // A temporary that can no longer sound has no reason to stay.
    if (removeWhenDone_) {
        // Cleared before Destroy, so another pass through here or the system's own clean-up does
        // not ask for the removal twice.
        removeWhenDone_ = false;
        Object::Destroy(&gameObject());
    }
}

void AudioSource::OnDestroy() { audio().stop(*this); }

void AudioSource::PlayClipAtPoint(const Ref<AudioClip>& clip, Vector3 position, float volume) {
    if (!clip) {
        Debug::LogWarning("PlayClipAtPoint: no clip");
        return;
    }
    GameObject& holder = GameObject::Create("Clip at point");
    holder.transform().SetPosition(position);
    AudioSource& source = holder.AddComponent<AudioSource>();
    // Set after AddComponent: if OnEnable runs within that call it finds no clip, so playOnAwake
    // starts nothing and the sound begins once, below.
    source.clip = clip;
    source.volume = volume;
    source.spatialBlend = 1.0f;
    source.removeWhenDone_ = true;
    // Goes to the system directly so that the play record says AtPoint; Play() would log it as an
    // ordinary Play.
    Engine::current().system<AudioSystem>().play(source, AudioPlayKind::AtPoint);
}

}  // namespace engine
