#pragma once

#include "game/flight/DamageBase.h"

namespace engine {
class GameObject;
}

namespace game {

// A projectile that hurts what it touches, or, explosive, everything near where it goes off. It goes
// off on touching anything but the player, particle colliders and its own kind, or by itself on a
// fuse. A trail child can outlive it.
class Damage1 : public DamageBase {
  public:
    static void describe(engine::Describe<Damage1>& d);

    bool Explosive = false;          // area damage instead of the touched object only
    float ExplosionRadius = 20.0f;   // reach of the area damage and the push, m, default 20
    float ExplosionForce = 1000.0f;  // push on rigid bodies in reach, default 1000
    bool HitedActive = true;         // touching sets it off, default true
    float TimeActive = 0.0f;         // fuse, s after creation; 0 or less: none, default 0
    bool RandomTimeActive = false;   // fuse drawn between half and all of it, default false
    engine::Ref<engine::GameObject> DestroyAfterObject;  // child left behind, such as smoke, default none
    float DestryAfterDuration = 10.0f;                   // seconds that child lives on, default 10
    float timetemp = 0.0f;                               // game time of creation (working)

    // Goes off now: the effect, the area damage, the trail left behind, and the projectile removed.
    void Active();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    void NormalDamage(engine::GameObject& target);
    void ExplosionDamage();
    bool wentOff_ = false;
};

}  // namespace game
