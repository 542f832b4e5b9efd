#pragma once

namespace engine {

class TypeRegistry;

// The third-person character components under their content names.
void registerCharacterTypes(TypeRegistry& registry);

}  // namespace engine
