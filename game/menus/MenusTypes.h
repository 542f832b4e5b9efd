#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the front-end, level selection, garage and objective screen behaviours.
void registerMenusTypes(engine::TypeRegistry& registry);

}  // namespace game
