#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace engine {

// Where the game is heard from: the first enabled listener on an active object. Also holds the two
// global audio settings, which belong to the running engine (each test engine starts unpaused at
// full volume).
class AudioListener : public Behaviour {
  public:
    // Reads and writes like a plain bool: `AudioListener::pause = true;`.
    class PauseFlag {
      public:
        PauseFlag& operator=(bool paused);
        operator bool() const;  // NOLINT: reads as the flag
    };
    // Reads and writes like a plain float; kept within 0..1.
    class VolumeLevel {
      public:
        VolumeLevel& operator=(float level);
        operator float() const;  // NOLINT: reads as the level
    };

    static PauseFlag pause;     // holds every sound (but those that ignore it), default false
    static VolumeLevel volume;  // gain applied to every sound, 0..1, default 1

    static void describe(Describe<AudioListener>&) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    uint64_t order_ = 0;
};

}  // namespace engine
