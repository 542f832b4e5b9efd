#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The mission controllers, texts, objective screen and triggers under their content names.
void registerMissionsTypes(engine::TypeRegistry& registry);

}  // namespace game
