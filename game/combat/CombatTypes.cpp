#include "game/combat/CombatTypes.h"

#include "game/combat/SpawnProjectilesScript.h"
#include "game/combat/SpawnProjectilesScript1.h"
#include "game/combat/SpawnProjectilesScript2.h"
#include "game/combat/pull_obj.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerCombatTypes(engine::TypeRegistry& registry) {
    registry.add<pull_obj>("pull_obj");
    registry.add<SpawnProjectilesScript>("SpawnProjectilesScript");
    registry.add<SpawnProjectilesScript1>("SpawnProjectilesScript1");
    registry.add<SpawnProjectilesScript2>("SpawnProjectilesScript2");
}

}  // namespace game
