#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The robot combat, tornado and glass behaviours under their content names.
void registerCombatTypes(engine::TypeRegistry& registry);

}  // namespace game
