#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The steering wheel, the car controls, the player's car and jet bodies (with their hit routes), the
// scenery traffic and the follow cameras under their content names.
void registerVehiclesTypes(engine::TypeRegistry& registry);

}  // namespace game
