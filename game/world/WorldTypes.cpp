/*
 * Ties each world component class to the name that content uses for it, in one call on the
 * registry passed in.
 */
#include "game/world/WorldTypes.h"

#include "game/world/BasicController.h"
#include "game/world/CityBuilder.h"
#include "game/world/DeadTime1.h"
#include "game/world/DestroyByTime.h"
#include "game/world/FPS.h"
#include "game/world/Mover.h"
#include "game/world/ShowTogether.h"
#include "game/world/TerrainTileController.h"
#include "game/world/playerscript.h"
#include "game/world/rotate.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerWorldTypes(engine::TypeRegistry& registry) {
    // The names are plain strings, separate from the class identifiers, so renaming a class in
    // code leaves its content name alone, while editing a string changes what content must say.
    registry.add<DestroyByTime>("DestroyByTime");
    registry.add<ShowTogether>("ShowTogether");
    registry.add<DeadTime1>("DeadTime1");
    registry.add<rotate>("rotate");
    registry.add<Mover>("Mover");
    registry.add<FPS>("FPS");
    registry.add<BasicController>("BasicController");
    registry.add<playerscript>("playerscript");
    registry.add<CityBuilder>("CityBuilder");
    registry.add<TerrainTileController>("TerrainTileController");
}

}  // namespace game
