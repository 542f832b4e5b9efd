#include "game/combat/CombatTypes.h"

#include "game/combat/pull_obj.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerCombatTypes(engine::TypeRegistry& registry) { registry.add<pull_obj>("pull_obj"); }

}  // namespace game
