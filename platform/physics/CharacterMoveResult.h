#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/CharacterHit.h"

namespace engine {

struct CharacterMoveResult {
    // The flags tell which passes were blocked; a shape only rested against sets none of them.
    bool collidedSides = false;      // something was touched while moving sideways
    bool collidedAbove = false;      // something was touched while moving up
    bool collidedBelow = false;      // something was touched while moving down
    Vector3 position;                // capsule centre after the move, metres
    std::vector<CharacterHit> hits;  // each shape touched once, in the order first touched

    bool isGrounded() const { return collidedBelow; }
};

}  // namespace engine
