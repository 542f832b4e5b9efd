#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the front-end, level selection, loading bar and garage behaviours.
void registerMenusTypes(engine::TypeRegistry& registry);

}  // namespace game
