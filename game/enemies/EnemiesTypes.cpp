#include "game/enemies/EnemiesTypes.h"

#include "game/enemies/CannonMovement.h"
#include "game/enemies/CrocodileHandler.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyDead.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/MutantAttack.h"
#include "game/enemies/MutantHitting.h"
#include "game/enemies/Roundattackhandler.h"
#include "game/enemies/Spawner.h"
#include "game/enemies/TargetDamageController.h"
#include "game/enemies/gangstermanger.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerEnemiesTypes(engine::TypeRegistry& registry) {
    registry.add<CrocodileHandler>("CrocodileHandler");
    registry.add<gangstermanger>("gangstermanger");
    registry.add<EnemyAI>("EnemyAI");
    registry.add<MutantAttack>("MutantAttack");
    registry.add<MutantHitting>("MutantHitting");
    registry.add<CannonMovement>("CannonMovement");
    registry.add<TargetDamageController>("TargetDamageController");
    registry.add<Roundattackhandler>("Roundattackhandler");
    registry.add<EnemySpawner>("EnemySpawner");
    registry.add<EnemySpawner1>("EnemySpawner1");
    registry.add<Spawner>("Spawner");
    registry.add<EnemyDead>("EnemyDead");
}

}  // namespace game
