#pragma once

namespace engine {

class TypeRegistry;

// The immediate-mode GUI components under the names content uses.
void registerGuiTypes(TypeRegistry& registry);

}  // namespace engine
