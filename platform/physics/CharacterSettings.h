#pragma once

namespace engine {

// Shape and walking limits of a character's upright capsule.
struct CharacterSettings {
    float radius = 0.5f;             // capsule radius, metres, default 0.5
    float height = 2.0f;             // capsule height including caps, metres, default 2 (at least 2 * radius)
    float stepOffset = 0.3f;         // tallest ledge climbed without jumping, metres, default 0.3
    float slopeLimitDegrees = 45.f;  // steepest walkable slope, degrees from level, default 45
    float skinWidth = 0.08f;         // gap kept between the capsule and obstacles, metres, default 0.08
};

}  // namespace engine
