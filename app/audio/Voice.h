#pragma once

#include <cstdint>
#include <span>

namespace app {

// One playing sound as the game hands it to the mixer each frame. The mixer keeps its own read
// position for an id it already knows, so a frame's snapshot never drags a voice back in time.
struct Voice {
    std::uint64_t id = 0;         // one per play: playing again needs a new id, default 0
    std::span<const float> clip;  // mono samples at the mixer's rate, not owned, default empty
    double startFrame = 0.0;      // frames into the clip where a newly seen voice begins, default 0
    float pitch = 1.0f;           // playback speed (2 = an octave up, twice as fast), default 1
    float volume = 1.0f;          // linear gain, 0 or more, default 1
    float pan = 0.0f;             // -1 left only .. 0 centre .. 1 right only, default 0
    bool loop = false;            // wraps to the clip start instead of ending, default false
};

}  // namespace app
