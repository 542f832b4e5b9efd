#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/physics/BodyId.h"

namespace engine {

// A shape the character touched during one move: one its passes met, or one it rests against, within a
// skin width, where the move ended.
struct CharacterHit {
    BodyId body;            // body touched
    uint64_t userTag = 0;   // its user tag
    uint64_t shapeTag = 0;  // tag of the shape touched
    Vector3 point;          // world contact position, metres
    Vector3 normal;         // unit surface normal, pointing towards the character
    // Unit direction of the part of the move that met the shape; for a shape only rested against, the
    // whole move's (zero when it had none).
    Vector3 moveDirection;
    // Distance travelled in that part before touching, metres; for a shape only rested against, the whole
    // move's.
    float moveLength = 0.0f;
};

}  // namespace engine
