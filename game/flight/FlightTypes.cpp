/*
 * Ties each component class of the air combat to the name under which content refers to it. One
 * function does all the work and keeps no state; it only fills the registry it is given. A new
 * component of this group needs its header above and a line below.
 */
#include "game/flight/FlightTypes.h"

#include "game/flight/AIController.h"
#include "game/flight/Damage1.h"
#include "game/flight/DamageBase.h"
#include "game/flight/DamageBridge.h"
#include "game/flight/DamageCollision.h"
#include "game/flight/DamageManager.h"
#include "game/flight/FlightMarkers.h"
#include "game/flight/FlightOnDead.h"
#include "game/flight/FlightOnHit.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/FlightView.h"
#include "game/flight/GameManager1.h"
#include "game/flight/GameUI.h"
#include "game/flight/Indicator.h"
#include "game/flight/JetPilotInput.h"
#include "game/flight/PlayerController1.h"
#include "game/flight/PlayerManager.h"
#include "game/flight/RayShoot.h"
#include "game/flight/flycontroller.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

// The string is the part that content depends on: a class may be renamed in code as long as its
// string stays the same.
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
    // Registered although it has no effect, because content places it on aircraft parts; the same
    // goes for the two marker classes.
    registry.add<DamageCollision>("DamageCollision");
    registry.add<AIController>("AIController");
    registry.add<Plane_AI>("Plane_AI");
    registry.add<PlayerController1>("PlayerController1");
    registry.add<PlayerManager>("PlayerManager");
    registry.add<GameManager1>("GameManager1");
    registry.add<GameUI>("GameUI");
    registry.add<Plane_Player>("Plane_Player");
    registry.add<FlightView>("FlightView");
    registry.add<Indicator>("Indicator");
}

}  // namespace game
