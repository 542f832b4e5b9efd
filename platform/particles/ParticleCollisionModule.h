#pragma once

#include "platform/core/FieldCodec.h"

namespace engine {

// Whether particles strike the physics world's solid colliders (triggers never), and what a strike does.
// Each particle's travel over a frame is swept as a sphere (a ray when its radius is 0) against the
// colliders on the layers of collidesWith; one that strikes stops there for that frame and bounces.
struct ParticleCollisionModule {
    bool enabled = false;       // off: particles fly through everything, default false
    float bounce = 1.0f;        // share of the speed into the surface sent back out, 0 or more, default 1
    float lifetimeLoss = 0.0f;  // share of its whole lifetime a particle loses per strike, 0..1 (1:
                                // dies), default 0
    float radiusScale = 1.0f;   // collision radius per half of the particle's size, 0 or more (0: a
                                // point), default 1
    int collidesWith = -1;      // layer mask struck, bit n for layer n, default every layer
    bool sendCollisionMessages = false;  // calls OnParticleCollision on both sides of a strike, default false
};

// Content form: {"enabled": true, "bounce": 0.5, "lifetimeLoss": 0, "radiusScale": 1, "collidesWith": -1,
// "sendCollisionMessages": true}; keys not given keep their values.
template <>
struct FieldCodec<ParticleCollisionModule> : PlainCopy<ParticleCollisionModule> {
    static void read(const ContentNode& node, ParticleCollisionModule& out, LoadContext& ctx);
};

}  // namespace engine
