/*
 * Plays the game's voices through an SDL callback that runs on its own thread. submit() copies a
 * snapshot into pending_ under a mutex, and render() passes it to the mixer if it gets the lock,
 * then mixes and publishes its counters through atomics. A new snapshot replaces one that was not
 * yet taken, so the mixer skips to the latest. Start-up failures of the sound device go through
 * giveUp(), which logs and closes, and a closed device ignores submit().
 */
#include "app/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Debug.h"

namespace app {
namespace {

void checkConfig(const AudioDeviceConfig& config) {
    if (config.sampleRate <= 0) {
        throw std::invalid_argument("audio: sample rate must be positive, got " +
                                    std::to_string(config.sampleRate));
    }
    // The upper bound also keeps the later cast to Uint16 from cutting the value.
    if (config.bufferFrames <= 0 || config.bufferFrames > 32'768) {
        throw std::invalid_argument("audio: buffer must be 1 to 32768 frames, got " +
                                    std::to_string(config.bufferFrames));
    }
}

// Picks the driver for this one start-up only, so a later device is free to choose again.
int initAudio(const std::string& driver) {
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const int result = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return result;
}

}  // namespace

AudioDevice::AudioDevice(const AudioDeviceConfig& config)
    : mixer_(config.mixer), sampleRate_(config.sampleRate), maxVoices_(config.mixer.maxVoices) {
    checkConfig(config);
    // Room for the largest snapshot submit() stores, so filling it need not allocate under the
    // lock.
    pending_.reserve(maxVoices_);
    if (config.enabled) open(config);
}

AudioDevice::~AudioDevice() { close(); }

void AudioDevice::open(const AudioDeviceConfig& config) {
    if (initAudio(config.driver) != 0) {
        giveUp("cannot start SDL audio");
        return;
    }
    // Set before the device is opened, so close() also shuts the subsystem down when opening
    // fails.
    audioInitialised_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = config.sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(config.bufferFrames);
    wanted.callback = &AudioDevice::onAudio;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts to whatever the hardware wants, so clips keep their rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        giveUp("cannot open a sound device");
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver != nullptr ? driver : "";
    // SDL opens devices paused, so no sound is asked for until this call.
    SDL_PauseAudioDevice(device_, 0);
}

void AudioDevice::giveUp(const std::string& what) {
    // The SDL error is read before close(), whose own SDL calls could change it.
    engine::Debug::LogError("audio: " + what + " (" + SDL_GetError() + "); the game runs silent");
    close();
}

void AudioDevice::close() {
    // Each step checks its own state, so the destructor can call this again after giveUp().
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
    }
    if (audioInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInitialised_ = false;
    }
    driver_.clear();
}

void AudioDevice::submit(std::span<const Voice> voices) {
    if (!isOpen()) return;
    if (voices.size() > maxVoices_ && !warnedTooMany_) {
        warnedTooMany_ = true;
        engine::Debug::LogWarning("audio: " + std::to_string(voices.size()) + " voices at once, only " +
                                  std::to_string(maxVoices_) + " are mixed");
    }
    // The voices at the front of the span win: with a limit of 32, 40 voices lose their last 8.
    const std::size_t taken = std::min(voices.size(), maxVoices_);
    const std::lock_guard lock(pendingMutex_);
    pending_.assign(voices.begin(), voices.begin() + static_cast<std::ptrdiff_t>(taken));
    hasPending_ = true;
}

void AudioDevice::render(float* out, std::size_t samples) {
    // Never wait for the game thread: a snapshot missed now is picked up by the next callback.
    if (pendingMutex_.try_lock()) {
        if (hasPending_) {
            mixer_.setVoices(pending_);
            hasPending_ = false;
        }
        pendingMutex_.unlock();
    }
    mixer_.setPaused(isSilenced());
    mixer_.mix(std::span<float>(out, samples));
    float peak = 0.0f;
    for (std::size_t i = 0; i < samples; ++i) peak = std::max(peak, std::fabs(out[i]));
    lastPeak_ = peak;
    // Two samples make one stereo frame: 2,048 samples count as 1,024.
    framesMixed_ += samples / 2;
}

void AudioDevice::onAudio(void* self, std::uint8_t* stream, int bytes) {
    static_cast<AudioDevice*>(self)->render(reinterpret_cast<float*>(stream),
                                            static_cast<std::size_t>(bytes) / sizeof(float));
}

}  // namespace app
