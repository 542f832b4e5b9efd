#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/physics/CharacterSettings.h"

namespace engine {

struct CharacterDesc {
    CharacterSettings settings;  // capsule and walking limits
    Vector3 position{};          // capsule centre in world space, metres, default 0
    int layer = 0;               // collision layer 0..31, default 0
    uint64_t userTag = 0;        // caller's id, reported by queries and events, default 0
    uint64_t shapeTag = 0;       // tag of the capsule shape, default 0
};

}  // namespace engine
