/*
 * Connects the combat code to the engine: it hooks bullet hits up to the game's damage rules and
 * registers the behaviour classes by name. The shared bases ProjectileFlight and
 * ProjectileLauncher are absent because they are abstract, so only their subclasses can be
 * created.
 */
#include "game/combat/CombatTypes.h"

#include "game/combat/AddForce.h"
#include "game/combat/BreakGlass.h"
#include "game/combat/BulletDamage.h"
#include "game/combat/GlassBreaker.h"
#include "game/combat/GunManager.h"
#include "game/combat/PlayerController.h"
#include "game/combat/ProjectileMoveScript.h"
#include "game/combat/ProjectileMoveScript1.h"
#include "game/combat/PullableObjectMove.h"
#include "game/combat/SpawnProjectilesScript.h"
#include "game/combat/SpawnProjectilesScript1.h"
#include "game/combat/SpawnProjectilesScript2.h"
#include "game/combat/firemanager1.h"
#include "game/combat/pull_obj.h"
#include "game/combat/rotatePlayerScripr.h"
#include "game/combat/sprinthandler.h"
#include "platform/character/Shooter.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerCombatTypes(engine::TypeRegistry& registry) {
    // The call is made on the class, so no shooter object has to exist yet.
    engine::Shooter::SetHitReceiver(&BulletLanded);
    // The strings are what content refers to, so renaming a C++ class must leave its string as it
    // is, odd spelling included, or content would no longer match it.
    registry.add<ProjectileMoveScript>("ProjectileMoveScript");
    registry.add<ProjectileMoveScript1>("ProjectileMoveScript1");
    registry.add<firemanager1>("firemanager1");
    registry.add<GunManager>("GunManager");
    registry.add<PlayerController>("PlayerController");
    registry.add<rotatePlayerScripr>("rotatePlayerScripr");
    registry.add<sprinthandler>("sprinthandler");
    registry.add<PullableObjectMove>("PullableObjectMove");
    registry.add<pull_obj>("pull_obj");
    registry.add<AddForce>("AddForce");
    registry.add<BreakGlass>("BreakGlass");
    registry.add<GlassBreaker>("GlassBreaker");
    registry.add<SpawnProjectilesScript>("SpawnProjectilesScript");
    registry.add<SpawnProjectilesScript1>("SpawnProjectilesScript1");
    registry.add<SpawnProjectilesScript2>("SpawnProjectilesScript2");
}

}  // namespace game
