#include "game/missions/MissionsTypes.h"

#include "game/missions/PlayerEnter.h"
#include "game/missions/objectivemanager.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerMissionsTypes(engine::TypeRegistry& registry) {
    registry.add<objectivemanager>("objectivemanager");
    registry.add<PlayerEnter>("PlayerEnter");
}

}  // namespace game
