#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void RegisterGameTypes() {
    [[maybe_unused]] auto& registry = engine::TypeRegistry::global();
    registerAdsTypes(registry);
}

}  // namespace game
