#pragma once

#include "platform/math/Vector3.h"

namespace game {

// Anything that takes a hit. Callers look for it on what their ray struck and above it (Hits::DoDamage),
// so the receiver sits on the root of the damageable thing.
class IDamageable {
  public:
    virtual ~IDamageable() = default;

    // Takes damageValue points of damage at hitPosition (world), whose surface faces hitNormal;
    // doLeak asks a receiver that can flood to open a leak there.
    virtual void DoDamage(float damageValue, engine::Vector3 hitPosition, engine::Vector3 hitNormal,
                          bool doLeak) = 0;
};

}  // namespace game
