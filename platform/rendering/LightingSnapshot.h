#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

// The scene's sunlight, ambient term, sky and fog for this frame.
struct LightingSnapshot {
    bool hasLight = false;                       // an enabled light lights the scene, default false
    Vector3 direction{0.0f, -1.0f, 0.0f};        // unit direction the light travels, default straight down
    Color color = Color::black();                // light colour times intensity, default none
    Color ambient{0.25f, 0.27f, 0.3f, 1.0f};     // light from everywhere, default dim blue-grey
    Color skyTop{0.25f, 0.45f, 0.85f, 1.0f};     // sky straight up, default blue
    Color skyHorizon{0.75f, 0.82f, 0.9f, 1.0f};  // sky at the horizon, default pale blue
    bool fog = true;                             // default true
    Color fogColor{0.75f, 0.82f, 0.9f, 1.0f};    // default pale blue
    float fogStart = 50.0f;                      // view depth where fog begins, world units, default 50
    float fogEnd = 300.0f;                       // view depth of full fog, world units, default 300
};

}  // namespace engine
