#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The air-combat behaviours under their content names.
void registerFlightTypes(engine::TypeRegistry& registry);

}  // namespace game
