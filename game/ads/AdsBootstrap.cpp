/*
 * Waking reuses the live ad service or creates one.
 */
#include "game/ads/AdsBootstrap.h"

#include "game/ads/AdsManager.h"

namespace game {

void AdsBootstrap::Awake() { AdsManager::EnsureInstance(); }

}  // namespace game
