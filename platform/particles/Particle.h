#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

// One live particle, in its system's simulation space (see ParticleMainModule::simulationSpace).
struct Particle {
    Vector3 position;       // world units, default origin
    Vector3 velocity;       // world units per second, default still
    float age = 0.0f;       // seconds of its life used: since it was made, plus what strikes took, default 0
    float lifetime = 1.0f;  // seconds it lives, default 1
    float size = 1.0f;      // billboard width, world units, default 1
    Color color = Color::white();  // default white
};
}  // namespace engine
