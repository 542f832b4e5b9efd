#pragma once

#include <cstdint>

#include "platform/assets/AudioClip.h"
#include "platform/math/Vector3.h"

namespace engine {

// One sound playing, as the mixer takes it each frame.
struct AudioVoice {
    uint64_t id = 0;                  // one per play: a restart gets a new id, default 0
    const AudioClip* clip = nullptr;  // the recipe, alive for this frame, default none
    double position = 0.0;            // seconds into the clip (already scaled by pitch), default 0
    float pitch = 1.0f;               // playback rate, above 0, default 1
    float volume = 1.0f;  // final gain: source, one-shot scale, listener volume, distance; 0 muted, default 1
    float pan = 0.0f;     // -1 left .. 1 right of the listener, scaled by spatialBlend, default 0
    bool loop = false;    // wraps at the clip end, default false
    bool held = false;    // paused (the source, or the listener): silent, position kept, default false
    Vector3 worldPosition;      // where the source is, world units, default origin
    float spatialBlend = 0.0f;  // 0 heard flat, 1 fully placed in the world, default 0
};

}  // namespace engine
