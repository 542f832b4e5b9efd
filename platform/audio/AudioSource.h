#pragma once

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioGroup.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {

// Plays clips from its object. Playback runs on real (unscaled) time, so a sound started before the
// game is paused by the time scale plays out; the listener's pause holds it instead. A source that is
// switched off, or whose object is deactivated or destroyed, stops every sound it plays.
class AudioSource : public Behaviour {
  public:
    Ref<AudioClip> clip;      // the clip Play() plays, default none
    float volume = 1.0f;      // gain 0..1, default 1
    float pitch = 1.0f;       // playback rate (2: twice as fast and an octave up); 0 or less holds, default 1
    bool loop = false;        // Play() starts over at the clip end, default false
    bool mute = false;        // silent but still advancing, default false
    bool playOnAwake = true;  // plays `clip` whenever switched on, if it has one, default true
    float spatialBlend = 0.0f;      // 0 heard flat, 1 placed at the object, default 0
    float minDistance = 1.0f;       // world units within which a placed sound is at full volume, default 1
    float maxDistance = 500.0f;     // world units beyond which it gets no quieter, default 500
    bool playsWhilePaused = false;  // plays on while AudioListener::pause is set (menu clicks), default false
    AudioGroup group =
        AudioGroup::Effects;  // the player's volume it follows (music or effects), default Effects

    static void describe(Describe<AudioSource>& d);

    // Plays `clip` from its start (again, if it was playing). Without a clip, or while switched off,
    // it warns and does nothing.
    void Play();
    // Stops what Play() started and every one-shot of this source.
    void Stop();
    // Holds every sound of this source where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays a clip once alongside whatever plays, at volume * volumeScale; Stop() ends it too.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);
    // What Play() started is sounding (not paused, not ended).
    bool isPlaying() const;
    // Seconds into what Play() started; 0 when nothing plays.
    float time() const;
    void SetTime(float seconds);

    // Plays a clip once at a point, from a temporary object that is removed when the clip ends.
    static void PlayClipAtPoint(const Ref<AudioClip>& clip, Vector3 position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    bool canPlay(const char* call) const;
    bool removeWhenDone_ = false;  // a PlayClipAtPoint object
};

}  // namespace engine
