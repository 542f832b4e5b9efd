#include "game/flight/FlightTypes.h"

#include "game/flight/FlightSystem.h"
#include "game/flight/JetPilotInput.h"
#include "game/flight/flycontroller.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerFlightTypes(engine::TypeRegistry& registry) {
    registry.add<flycontroller>("flycontroller");
    registry.add<FlightSystem>("FlightSystem");
    registry.add<JetPilotInput>("JetPilotInput");
}

}  // namespace game
