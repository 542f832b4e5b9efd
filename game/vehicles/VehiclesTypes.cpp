/*
 * Registers the vehicle behaviours under string names and ties two hit routes to the player's two
 * bodies.
 */
#include "game/vehicles/VehiclesTypes.h"

#include "game/shared/Hits.h"
#include "game/vehicles/CameraFollow.h"
#include "game/vehicles/CameraRotate.h"
#include "game/vehicles/CarScript.h"
#include "game/vehicles/CarScript1.h"
#include "game/vehicles/CarSmoothFollow.h"
#include "game/vehicles/EngineSound.h"
#include "game/vehicles/SelectedCar.h"
#include "game/vehicles/Steering_Script.h"
#include "game/vehicles/TranslateCAr.h"
#include "game/vehicles/carcontrollerhandler.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerVehiclesTypes(engine::TypeRegistry& registry) {
    // PlayerBody has no entry of its own: its constructor is protected, and it takes part only
    // through the two classes derived from it.
    registry.add<CarScript>("CarScript");
    registry.add<CarScript1>("CarScript1");
    registry.add<carcontrollerhandler>("carcontrollerhandler");
    registry.add<SelectedCar>("SelectedCar");
    registry.add<Steering_Script>("Steering_Script");
    registry.add<TranslateCAr>("TranslateCAr");
    registry.add<CarSmoothFollow>("CarSmoothFollow");
    registry.add<CameraFollow>("CameraFollow");
    registry.add<CameraRotate>("CameraRotate");
    registry.add<EngineSound>("EngineSound");
    // Each route is bound to one concrete class, so a hit routed as PlayerCar goes through the
    // CarScript version and PlayerJet through the CarScript1 version.
    Hits::RegisterChangeHealth(HealthRoute::PlayerCar, &Hits::CallChangeHealth<CarScript>);
    Hits::RegisterChangeHealth(HealthRoute::PlayerJet, &Hits::CallChangeHealth<CarScript1>);
}

}  // namespace game
