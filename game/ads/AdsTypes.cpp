/*
 * Adds both ad behaviours to the registry it is handed and keeps no state of its own.
 */
#include "game/ads/AdsTypes.h"

#include "game/ads/AdsBootstrap.h"
#include "game/ads/AdsManager.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerAdsTypes(engine::TypeRegistry& registry) {
    registry.add<AdsManager>("AdsManager");
    registry.add<AdsBootstrap>("AdsBootstrap");
}

}  // namespace game
