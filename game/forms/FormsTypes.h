#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The form switching behaviours under their content names.
void registerFormsTypes(engine::TypeRegistry& registry);

}  // namespace game
