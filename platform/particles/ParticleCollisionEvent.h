#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;

// One strike of one particle in the last frame a system was simulated, in world space.
struct ParticleCollisionEvent {
    Vector3 intersection;    // where the particle touched the collider, world metres
    Vector3 normal;          // unit surface normal there, facing the particle
    Vector3 velocity;        // the particle's velocity as it struck (before the bounce), metres per second
    Ref<Collider> collider;  // the collider struck; empty once it is gone
};

}  // namespace engine
