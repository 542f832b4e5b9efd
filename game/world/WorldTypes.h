#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The world utilities under their content names.
void registerWorldTypes(engine::TypeRegistry& registry);

}  // namespace game
