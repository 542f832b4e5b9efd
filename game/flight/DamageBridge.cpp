/*
 * Rounds a fractional hit to whole points and sends it on to this object through Hits, with no one
 * credited.
 */
#include "game/flight/DamageBridge.h"

#include <cmath>

#include "game/shared/DamagePackage.h"
#include "game/shared/Hits.h"
#include "platform/core/Describe.h"

namespace game {

void DamageBridge::describe(engine::Describe<DamageBridge>&) {}

void DamageBridge::DoDamage(float damageValue, engine::Vector3, engine::Vector3, bool) {
    // Rounding comes after this check, so 0.4 still goes on as a hit of 0 points; 12.5 becomes 13.
    if (!std::isfinite(damageValue) || damageValue <= 0.0f) return;
    constexpr float kMost = 1.0e9f;  // whole points that fit an int
    Hits::ApplyDamage(gameObject(),
                      DamagePackage{static_cast<int>(std::lround(std::fmin(damageValue, kMost))), {}});
}

}  // namespace game
