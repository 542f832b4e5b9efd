#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The player's car and jet bodies and the car controls under their content names.
void registerVehiclesTypes(engine::TypeRegistry& registry);

}  // namespace game
