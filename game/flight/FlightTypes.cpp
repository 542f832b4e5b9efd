#include "game/flight/FlightTypes.h"

#include "game/flight/Damage1.h"
#include "game/flight/DamageBase.h"
#include "game/flight/DamageBridge.h"
#include "game/flight/DamageCollision.h"
#include "game/flight/DamageManager.h"
#include "game/flight/FlightOnDead.h"
#include "game/flight/FlightOnHit.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/JetPilotInput.h"
#include "game/flight/RayShoot.h"
#include "game/flight/flycontroller.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerFlightTypes(engine::TypeRegistry& registry) {
    registry.add<flycontroller>("flycontroller");
    registry.add<FlightSystem>("FlightSystem");
    registry.add<JetPilotInput>("JetPilotInput");
    registry.add<DamageBase>("DamageBase");
    registry.add<Damage1>("Damage1");
    registry.add<RayShoot>("RayShoot");
    registry.add<FlightOnHit>("FlightOnHit");
    registry.add<DamageManager>("DamageManager");
    registry.add<DamageBridge>("DamageBridge");
    registry.add<FlightOnDead>("FlightOnDead");
    registry.add<DamageCollision>("DamageCollision");
}

}  // namespace game
