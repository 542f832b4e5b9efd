#pragma once

#include "game/shared/IDamageable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class LeakController;

// The player submarine's hit points, with a timed armour; a hit that asks for it may open a leak.
// At no hit points (or a full hull, through the flooding) the run's points are banked and the game
// is over.
class DamageController : public engine::Behaviour, public IDamageable {
  public:
    static void describe(engine::Describe<DamageController>& d);

    float startingHP = 100.0f;                // hit points at start, shown as a percentage, default 100
    float collisionDamage = 5.0f;             // damage from every collision, default 5
    float armorDamageMultiplier = 0.5f;       // damage factor while the armour is on, default 0.5
    engine::Ref<engine::Text> hpDisplayText;  // the read-out, default none

    float currentHP = 0.0f;                      // (working)
    bool armorActivated = false;                 // (working)
    engine::Coroutine armorActivateCoroutine;    // (working) the running armour timer
    engine::Ref<LeakController> leakController;  // (working) the one on this object

    void DoDamage(float damageValue, engine::Vector3 hitPosition, engine::Vector3 hitNormal,
                  bool doLeak) override;
    void ActivateHullArmor(float time);
    void Die();
    void RefreshHpValue();

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    engine::Routine HullArmorTimer(float time);
    bool dead_ = false;
};

}  // namespace game
