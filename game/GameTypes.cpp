#include "game/GameTypes.h"

#include "platform/core/TypeRegistry.h"

namespace game {

void RegisterGameTypes() { [[maybe_unused]] auto& registry = engine::TypeRegistry::global(); }

}  // namespace game
