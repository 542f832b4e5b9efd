#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The flight model, the jet's pilot input, the flight buttons and damage delivery under their content
// names.
void registerFlightTypes(engine::TypeRegistry& registry);

}  // namespace game
