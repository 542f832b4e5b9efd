#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/core/CoreTypes.h"
#include "game/menus/MenusTypes.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void RegisterGameTypes() {
    [[maybe_unused]] auto& registry = engine::TypeRegistry::global();
    registerAdsTypes(registry);
    registerCoreTypes(registry);
    registerMenusTypes(registry);
}

}  // namespace game
