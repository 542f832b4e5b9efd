#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The enemy behaviours under their content names.
void registerEnemiesTypes(engine::TypeRegistry& registry);

}  // namespace game
