#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

namespace engine {

class GameObject;
class Template;
class Texture;

// One gun or missile rack of an aircraft: it copies its projectile at its own pose, no faster than
// its fire rate, from a magazine that reloads by itself once empty.
class WeaponLauncher : public Behaviour {
  public:
    static void describe(Describe<WeaponLauncher>& d);

    Ref<Template> Missile;               // the projectile or shot copied per launch, default none
    Ref<Texture> Icon;                   // shown by the HUD while selected, default none
    std::string DisplayName;             // shown by the HUD beside the icon, default empty (none)
    float FireRate = 0.1f;               // least seconds between two launches, default 0.1
    float Spread = 0.0f;                 // largest random turn of a launch off the muzzle, degrees, default 0
    int AmmoMax = 30;                    // a full magazine, default 30
    int Ammo = 30;                       // rounds left, default 30
    bool InfinityAmmo = false;           // never runs out, default false
    float ReloadTime = 2.0f;             // seconds to refill an empty magazine, default 2
    std::vector<std::string> TargetTag;  // given to each projectile when not empty, default none
    // Lock-on: a launch turns toward the nearest object carrying one of TargetTag that lies within
    // this many degrees of the muzzle's aim and within AimRange. 0 launches straight. Default 0.
    float AimCone = 0.0f;
    float AimRange = 500.0f;  // farthest lock-on, world units, default 500
    Ref<GameObject> Owner;    // credited with the damage; the weapon controller sets it

    // Share of the reload still to go: 1 as it starts, falling to 0; 0 while not reloading.
    float ReloadingProcess = 0.0f;

    // One launch if the fire rate and the magazine allow it; true when something was launched.
    bool Shoot();

    void Update() override;

  private:
    Quaternion aim() const;
    float nextShot_ = 0.0f;  // game time from which the next launch may go
    float reloadEnd_ = 0.0f;
};

}  // namespace engine
