#pragma once

#include <vector>

#include "game/shared/DamagePackage.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class Template;
}  // namespace engine

namespace game {

// The hit points of whatever damage can destroy: targets, enemy planes, boxes. It takes "ApplyDamage",
// burns below half, and at 0 or less tells its own object "OnDead" with the killer, counts itself
// for levels 1 and 2, leaves its wreck and goes. A dead receiver takes no more damage, so nothing
// dies twice.
class DamageManager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<DamageManager>& d);

    int HP = 100;                                          // hit points, default 100
    int HPmax = 0;                                         // HP at the first frame (working)
    std::vector<engine::Ref<engine::AudioClip>> HitSound;  // one plays at random per hit, default none
    engine::Ref<engine::Template> Effect;                  // wreck or explosion left on death, default none
    engine::Ref<engine::ParticleSystem> OnFireParticle;    // fire once below half HP, default none

    void ApplyDamage(DamagePackage dm);
    void Dead();

    void Start() override;
};

}  // namespace game
