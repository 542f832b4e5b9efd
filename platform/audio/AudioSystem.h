#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioPlayRecord.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/ComponentList.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace engine {

class AudioListener;
class AudioSource;
class Engine;

// The headless audio model: every sound playing, advanced at the start of each frame by the real
// time that passed times its pitch. It records what was started, for tests, and hands the app's
// mixer the voices each frame.
class AudioSystem : public EngineSystem {
  public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}

    // --- for AudioSource
    void play(AudioSource& source, AudioPlayKind kind);
    void playOneShot(AudioSource& source, AudioClip& clip, float volumeScale);
    void stop(const AudioSource& source);
    void setPaused(const AudioSource& source, bool paused);
    bool isPlaying(const AudioSource& source) const;
    double time(const AudioSource& source) const;
    void setTime(const AudioSource& source, double seconds);
    bool hasVoices(const AudioSource& source) const;

    // --- listeners and the global settings
    void add(AudioListener& listener);
    void remove(const AudioListener& listener);
    AudioListener* listener() const;  // the one heard from, or null
    bool listenerPaused() const { return listenerPaused_; }
    void setListenerPaused(bool paused) { listenerPaused_ = paused; }
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    // The player's volume for a group (music, effects), 0..1 on top of the listener's; default 1.
    float groupVolume(AudioGroup group) const { return groupVolumes_[static_cast<int>(group)]; }
    void setGroupVolume(AudioGroup group, float volume);

    // --- for tests and the mixer
    const std::vector<AudioPlayRecord>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }
    std::vector<AudioVoice> voices() const;

    void beginFrame() override;

    static constexpr size_t kRecordLimit = 10'000;  // plays remembered; older ones are dropped

  private:
    struct Playback {
        uint64_t id = 0;
        Ref<AudioSource> source;
        Ref<AudioClip> clip;
        int64_t positionNs = 0;
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool paused = false;
    };
    Playback* mainOf(const AudioSource& source);
    const Playback* mainOf(const AudioSource& source) const;
    // Advances one voice; false once it has ended.
    bool advance(Playback& p, int64_t dtNs) const;
    void record(const AudioSource& source, const AudioClip& clip, AudioPlayKind kind, float volume);
    void removeFinishedTemporaries(const std::vector<Ref<AudioSource>>& touched);
    AudioVoice voiceOf(const Playback& p, const AudioSource& source, const AudioListener* ear) const;

    Engine& engine_;
    std::vector<Playback> playing_;
    std::vector<AudioPlayRecord> played_;
    ComponentList<AudioListener> listeners_;
    uint64_t nextId_ = 1;
    bool listenerPaused_ = false;
    float listenerVolume_ = 1.0f;
    float groupVolumes_[2] = {1.0f, 1.0f};
};

}  // namespace engine
