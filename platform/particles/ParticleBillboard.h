#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

// A particle ready to draw: a camera-facing square at a world position.
struct ParticleBillboard {
    Vector3 position;              // world units, default origin
    float size = 1.0f;             // width, world units, default 1
    Color color = Color::white();  // default white
    bool glow = false;             // adds light rather than covering, default false
};

}  // namespace engine
