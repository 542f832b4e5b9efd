#pragma once

#include <vector>

#include "platform/rendering/CameraSnapshot.h"
#include "platform/rendering/LightingSnapshot.h"

namespace engine {

// Everything the window draws for one frame: the cameras in drawing order and the lighting.
struct FrameSnapshot {
    std::vector<CameraSnapshot> cameras;  // lowest depth first, default none
    LightingSnapshot lighting;            // default: no sunlight, default sky and fog
};

}  // namespace engine
