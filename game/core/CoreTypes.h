#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The level outcome, submarine score and checkpoint chain behaviours under their content names.
void registerCoreTypes(engine::TypeRegistry& registry);

}  // namespace game
