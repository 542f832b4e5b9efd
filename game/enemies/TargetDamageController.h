#pragma once

#include "game/shared/IDamageable.h"
#include "platform/core/Behaviour.h"

namespace game {

// A target that only tallies the damage it takes, on past zero.
class TargetDamageController : public engine::Behaviour, public IDamageable {
  public:
    static void describe(engine::Describe<TargetDamageController>& d);

    float startingHealth = 100.0f;  // health at the first frame, default 100
    float currentHealth = 0.0f;     // (working)

    void DoDamage(float damageValue, engine::Vector3 hitPosition, engine::Vector3 hitNormal,
                  bool doLeak) override;

    void Start() override;
};

}  // namespace game
