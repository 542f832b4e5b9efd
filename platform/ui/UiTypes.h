#pragma once

namespace engine {

class TypeRegistry;

// The UI components under the names content uses, with those of input (touch joysticks are UI
// elements) and of the immediate-mode GUI.
void registerUiTypes(TypeRegistry& registry);

}  // namespace engine
