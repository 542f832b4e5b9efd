#pragma once

#include <cstdint>

namespace engine {

// Handle to a vehicle in a PhysicsWorld, generation-checked like BodyId: an id kept after its vehicle was
// removed (or its chassis body went) reads as stale instead of reaching the slot's next owner.
struct VehicleId {
    uint32_t index = 0;       // slot in the world's vehicle table, default 0
    uint32_t generation = 0;  // slot generation; 0 never names a live vehicle, default 0

    constexpr bool isNull() const { return generation == 0; }
    friend constexpr bool operator==(VehicleId a, VehicleId b) = default;
};

}  // namespace engine
