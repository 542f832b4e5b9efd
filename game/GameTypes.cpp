/*
 * Passes the process-wide type registry through each subsystem's register function in turn, so a
 * single call makes the behaviours of all of them known. The fuzz target makes that call once, in
 * its initializer, before it builds an engine and loads content that names those behaviours.
 */
#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/core/CoreTypes.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/flight/FlightTypes.h"
#include "game/forms/FormsTypes.h"
#include "game/menus/MenusTypes.h"
#include "game/missions/MissionsTypes.h"
#include "game/submarine/SubmarineTypes.h"
#include "game/vehicles/VehiclesTypes.h"
#include "game/world/WorldTypes.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void RegisterGameTypes() {
    auto& registry = engine::TypeRegistry::global();
    registerAdsTypes(registry);
    registerCoreTypes(registry);
    registerMenusTypes(registry);
    registerFormsTypes(registry);
    registerMissionsTypes(registry);
    registerCombatTypes(registry);
    registerEnemiesTypes(registry);
    registerVehiclesTypes(registry);
    registerFlightTypes(registry);
    registerWorldTypes(registry);
    registerSubmarineTypes(registry);
}

}  // namespace game
