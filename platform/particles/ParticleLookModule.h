#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/math/Color.h"

namespace engine {

// How a particle changes over its life and how it lands on the picture: fire and flashes glow and
// burn down, smoke swells and thins out.
struct ParticleLookModule {
    Color endColor = Color::white();  // multiplies the start colour at the end of life, eased in
                                      // from white (no change), default white
    float endSize = 1.0f;             // multiplies the start size at the end of life, default 1
    bool glow = false;                // adds its light to what is behind instead of covering it
                                      // (fire, flashes, sparks), default false

    // Colour and size of a particle `lifeShare` (0..1) through its life.
    Color colorAt(const Color& start, float lifeShare) const;
    float sizeAt(float start, float lifeShare) const;
};

// Content form: {"endColor": "#FF400000", "endSize": 2.5, "glow": true}; keys not given keep
// their values.
template <>
struct FieldCodec<ParticleLookModule> : PlainCopy<ParticleLookModule> {
    static void read(const ContentNode& node, ParticleLookModule& out, LoadContext& ctx);
};

}  // namespace engine
