/*
 * Registers the submarine components, needing only a forward declaration of the registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void registerSubmarineTypes(engine::TypeRegistry& registry);

}  // namespace game
