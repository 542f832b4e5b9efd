#include "game/enemies/EnemiesTypes.h"

#include "game/enemies/CrocodileHandler.h"
#include "game/enemies/TorpedoController.h"
#include "game/enemies/TorpedoController1.h"
#include "game/enemies/gangstermanger.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerEnemiesTypes(engine::TypeRegistry& registry) {
    registry.add<CrocodileHandler>("CrocodileHandler");
    registry.add<gangstermanger>("gangstermanger");
    registry.add<TorpedoController>("TorpedoController");
    registry.add<TorpedoController1>("TorpedoController1");
}

}  // namespace game
