#pragma once

#include <cstdint>

#include "platform/physics/BodyId.h"

namespace engine {

struct OverlapHit {
    BodyId body;            // body whose shape overlaps the query volume
    uint64_t userTag = 0;   // that body's user tag
    uint64_t shapeTag = 0;  // tag of the overlapping shape
};

}  // namespace engine
