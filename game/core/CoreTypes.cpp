/*
 * Connects content names to the behaviour classes of this folder, so that the registry can look
 * them up by string.
 */
#include "game/core/CoreTypes.h"

#include "game/core/BoundaryTrigger.h"
#include "game/core/BoundaryWarning.h"
#include "game/core/Checkpoint.h"
#include "game/core/CheckpointController.h"
#include "game/core/GameControllerMain.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectiveArrow.h"
#include "game/core/PointsManager.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerCoreTypes(engine::TypeRegistry& registry) {
    // The string is independent of the C++ class name: a class can be renamed freely, but changing
    // the string breaks content that uses it.
    registry.add<GameControllerMain>("GameControllerMain");
    registry.add<BoundaryTrigger>("BoundaryTrigger");
    registry.add<BoundaryWarning>("BoundaryWarning");
    registry.add<GameManager>("GameManager");
    registry.add<PointsManager>("PointsManager");
    registry.add<Checkpoint>("Checkpoint");
    registry.add<CheckpointController>("CheckpointController");
    registry.add<ObjectiveArrow>("ObjectiveArrow");
}

}  // namespace game
