#pragma once

#include <cstdint>

namespace engine {

// Handle to a body in a PhysicsWorld. The generation changes each time a slot is reused, so an id kept
// after its body was removed is recognised as stale instead of reaching the slot's new owner.
struct BodyId {
    uint32_t index = 0;       // slot in the world's body table, default 0
    uint32_t generation = 0;  // slot generation; 0 never names a live body, default 0

    constexpr bool isNull() const { return generation == 0; }
    friend constexpr bool operator==(BodyId a, BodyId b) = default;
};

}  // namespace engine
