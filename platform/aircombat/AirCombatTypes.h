#pragma once

namespace engine {

class TypeRegistry;

// The air-combat kit's components under their content names.
void registerAirCombatTypes(TypeRegistry& registry);

}  // namespace engine
