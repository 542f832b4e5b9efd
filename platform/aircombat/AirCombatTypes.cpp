/*
 * Registers five air-combat behaviours with the type registry, each under a string equal to its
 * class name. TouchArea is not among them: it is a plain class that its user constructs, not a
 * Behaviour.
 */
#include "platform/aircombat/AirCombatTypes.h"

#include "platform/aircombat/BattleCenter.h"
#include "platform/aircombat/DamageDealer.h"
#include "platform/aircombat/MouseLock.h"
#include "platform/aircombat/WeaponController.h"
#include "platform/aircombat/WeaponLauncher.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void registerAirCombatTypes(TypeRegistry& registry) {
    registry.add<DamageDealer>("DamageDealer");
    registry.add<WeaponLauncher>("WeaponLauncher");
    registry.add<WeaponController>("WeaponController");
    registry.add<BattleCenter>("BattleCenter");
    registry.add<MouseLock>("MouseLock");
}

}  // namespace engine
