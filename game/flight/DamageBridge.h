#pragma once

#include "game/shared/IDamageable.h"
#include "platform/core/Behaviour.h"

namespace game {

// Lets a target whose hit points sit in a damage receiver be hit by torpedoes and shells too: a hit
// through IDamageable goes on as the "ApplyDamage" message, its damage rounded to whole points.
class DamageBridge : public engine::Behaviour, public IDamageable {
  public:
    static void describe(engine::Describe<DamageBridge>& d);

    void DoDamage(float damageValue, engine::Vector3 hitPosition, engine::Vector3 hitNormal,
                  bool doLeak) override;
};

}  // namespace game
