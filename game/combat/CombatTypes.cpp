#include "game/combat/CombatTypes.h"

#include "game/combat/GunManager.h"
#include "game/combat/ProjectileMoveScript.h"
#include "game/combat/ProjectileMoveScript1.h"
#include "game/combat/firemanager1.h"
#include "game/combat/pull_obj.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerCombatTypes(engine::TypeRegistry& registry) {
    registry.add<pull_obj>("pull_obj");
    registry.add<ProjectileMoveScript>("ProjectileMoveScript");
    registry.add<ProjectileMoveScript1>("ProjectileMoveScript1");
    registry.add<firemanager1>("firemanager1");
    registry.add<GunManager>("GunManager");
}

}  // namespace game
