#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "app/audio/Mixer.h"
#include "app/audio/Voice.h"

namespace app {

struct AudioDeviceConfig {
    bool enabled = true;       // false opens nothing, silently (headless runs), default true
    std::string driver;        // SDL audio driver ("dummy" plays into nothing); "" = SDL's choice, default ""
    int sampleRate = 48'000;   // frames per second the mixer and clips use, default 48,000
    int bufferFrames = 1'024;  // frames per device callback, 1..32,768, default 1,024 (about 21 ms)
    MixerSettings mixer;       // voice limit and pitch cap, default MixerSettings{}
};

// The sound card: a 48 kHz stereo float SDL device whose callback runs the mixer. When no device
// can be opened it writes one line on the error channel and the game carries on in silence.
// The game thread hands over a voice snapshot each frame; the audio thread takes it without
// blocking or allocating. Clip samples the voices point at must outlive the device.
class AudioDevice {
  public:
    // Throws std::invalid_argument for a sample rate or buffer size out of range; a missing or
    // failing sound device is not an error.
    explicit AudioDevice(const AudioDeviceConfig& config = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    std::string driverName() const { return driver_; }  // "" when no device is open
    int sampleRate() const { return sampleRate_; }

    // Game thread, once a frame: every voice that should be sounding now. Voices past the mixer's
    // limit are dropped (with one warning per device).
    void submit(std::span<const Voice> voices);
    // The game's global audio pause.
    void setPaused(bool paused) { gamePaused_ = paused; }
    // Window hook: losing focus holds every voice; regaining it resumes unless the game paused.
    void onFocusChanged(bool focused) { focusPaused_ = !focused; }
    bool isSilenced() const { return gamePaused_ || focusPaused_; }

    // Stereo frames the audio thread has produced so far.
    std::uint64_t framesMixed() const { return framesMixed_; }
    // Largest absolute sample of the latest callback, 0..1.
    float lastPeak() const { return lastPeak_; }

  private:
    void open(const AudioDeviceConfig& config);
    void giveUp(const std::string& what);
    void close();
    void render(float* out, std::size_t samples);
    static void onAudio(void* self, std::uint8_t* stream, int bytes);

    Mixer mixer_;
    std::mutex pendingMutex_;
    std::vector<Voice> pending_;
    bool hasPending_ = false;
    bool warnedTooMany_ = false;
    std::atomic<bool> gamePaused_ = false;
    std::atomic<bool> focusPaused_ = false;
    std::atomic<std::uint64_t> framesMixed_ = 0;
    std::atomic<float> lastPeak_ = 0.0f;
    std::uint32_t device_ = 0;
    bool audioInitialised_ = false;
    std::string driver_;
    int sampleRate_ = 48'000;
    std::size_t maxVoices_ = 0;
};

}  // namespace app
