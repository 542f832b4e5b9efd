/*
 * Binds the component classes of the submarine mode to text names in a registry supplied by the
 * caller. Nothing is stored here, and the registry must outlive only the call itself. A new
 * component needs its header included above and its own line in the function below.
 */
#include "game/submarine/SubmarineTypes.h"

#include "game/submarine/DamageController.h"
#include "game/submarine/DivePause.h"
#include "game/submarine/LeakController.h"
#include "game/submarine/MissileController.h"
#include "game/submarine/PowerUpPickup.h"
#include "game/submarine/PrecisionController.h"
#include "game/submarine/RunScore.h"
#include "game/submarine/SeaRaider.h"
#include "game/submarine/SeaSpawner.h"
#include "game/submarine/ShotController.h"
#include "game/submarine/SubmarineController.h"
#include "game/submarine/SubmarineKeys.h"
#include "game/submarine/SubmarineThrottle.h"
#include "game/submarine/TorpedoBehaviour.h"
#include "game/submarine/TorpedoTarget.h"
#include "game/submarine/Weapons.h"
#include "game/submarine/watermanager.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerSubmarineTypes(engine::TypeRegistry& registry) {
    // Each string repeats its class name exactly, including the lower-case watermanager. The text
    // is separate from the C++ identifier, so renaming a class does not change the name it is
    // registered under.
    registry.add<SubmarineController>("SubmarineController");
    registry.add<PrecisionController>("PrecisionController");
    registry.add<Weapons>("Weapons");
    registry.add<ShotController>("ShotController");
    registry.add<TorpedoBehaviour>("TorpedoBehaviour");
    registry.add<MissileController>("MissileController");
    registry.add<DamageController>("DamageController");
    registry.add<LeakController>("LeakController");
    registry.add<TorpedoTarget>("TorpedoTarget");
    registry.add<watermanager>("watermanager");
    registry.add<SubmarineKeys>("SubmarineKeys");
    registry.add<SubmarineThrottle>("SubmarineThrottle");
    registry.add<PowerUpPickup>("PowerUpPickup");
    registry.add<SeaRaider>("SeaRaider");
    registry.add<SeaSpawner>("SeaSpawner");
    registry.add<RunScore>("RunScore");
    // No header named after this class is included here; its declaration arrives through one of
    // the others.
    registry.add<SubmarineNavigation>("SubmarineNavigation");
    registry.add<DivePause>("DivePause");
}

}  // namespace game
