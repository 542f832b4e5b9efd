/*
 * Connects the enemy classes to two lookups: content names in the type registry and health routes
 * in Hits. Adding a class gives it the name content refers to; registering a route ties a
 * HealthRoute value to the class that takes the health change. A caller then names a route and an
 * object, as CannonMovement does for the player's car, and needs no header of the class that is
 * hurt.
 */
#include "game/enemies/EnemiesTypes.h"

#include "game/enemies/CannonMovement.h"
#include "game/enemies/CrocodileHandler.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyActive.h"
#include "game/enemies/EnemyDead.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/Mouthattack.h"
#include "game/enemies/MutantAttack.h"
#include "game/enemies/MutantHitting.h"
#include "game/enemies/Roundattackhandler.h"
#include "game/enemies/Spawner.h"
#include "game/enemies/TargetDamageController.h"
#include "game/enemies/TorpedoController.h"
#include "game/enemies/TorpedoController1.h"
#include "game/enemies/carAi.h"
#include "game/enemies/carAi1.h"
#include "game/enemies/carAi2.h"
#include "game/enemies/carAi3.h"
#include "game/enemies/carAi4.h"
#include "game/enemies/carAiNew.h"
#include "game/enemies/carAiNw.h"
#include "game/enemies/gangstermanger.h"
#include "game/enemies/pullobject.h"
#include "game/shared/Hits.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerEnemiesTypes(engine::TypeRegistry& registry) {
    // The strings are the names content uses, so a renamed class has to keep its old string here.
    registry.add<CrocodileHandler>("CrocodileHandler");
    registry.add<Mouthattack>("Mouthattack");
    registry.add<gangstermanger>("gangstermanger");
    registry.add<TorpedoController>("TorpedoController");
    registry.add<TorpedoController1>("TorpedoController1");
    registry.add<carAi>("carAi");
    registry.add<carAi1>("carAi1");
    registry.add<carAi2>("carAi2");
    registry.add<carAi3>("carAi3");
    registry.add<carAi4>("carAi4");
    registry.add<carAiNew>("carAiNew");
    registry.add<carAiNw>("carAiNw");
    // The shared base EnemyActivation is left out: its wake is pure virtual, so it cannot be
    // created.
    registry.add<EnemyActive1>("EnemyActive1");
    registry.add<EnemyActive2>("EnemyActive2");
    registry.add<EnemyActive3>("EnemyActive3");
    registry.add<EnemyActive4>("EnemyActive4");
    registry.add<pullobject>("pullobject");
    // Route names do not follow class names, so check the pair before changing one: a hit sent on
    // Gangster goes to carAi1, and one on Enemy1 goes to carAi3.
    Hits::RegisterChangeHealth(HealthRoute::EnemyCars, &Hits::CallChangeHealth<carAi>);
    Hits::RegisterChangeHealth(HealthRoute::EnemyCars12, &Hits::CallChangeHealth<carAiNw>);
    // carAiNew and carAiNw differ by one letter: the helicopter route takes the first, EnemyCars12
    // the second.
    Hits::RegisterChangeHealth(HealthRoute::helicopter, &Hits::CallChangeHealth<carAiNew>);
    Hits::RegisterChangeHealth(HealthRoute::Gangster, &Hits::CallChangeHealth<carAi1>);
    Hits::RegisterChangeHealth(HealthRoute::Enemy1, &Hits::CallChangeHealth<carAi3>);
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
