#pragma once

namespace engine {

class TypeRegistry;

// The navigation agent under its content name.
void registerNavigationTypes(TypeRegistry& registry);

}  // namespace engine
