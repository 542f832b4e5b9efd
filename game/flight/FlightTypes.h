#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The flight model, the jet's pilot input, the flight buttons, damage delivery, the AI pilots and the
// player's side of the air combat under their content names.
void registerFlightTypes(engine::TypeRegistry& registry);

}  // namespace game
