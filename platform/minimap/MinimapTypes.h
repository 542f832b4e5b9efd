#pragma once

namespace engine {

class TypeRegistry;

// The minimap and its items under their content names.
void registerMinimapTypes(TypeRegistry& registry);

}  // namespace engine
