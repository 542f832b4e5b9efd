#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The flight model, the jet's pilot input and the flight buttons under their content names.
void registerFlightTypes(engine::TypeRegistry& registry);

}  // namespace game
