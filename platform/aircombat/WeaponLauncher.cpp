#include "platform/aircombat/WeaponLauncher.h"

#include "platform/aircombat/DamageDealer.h"
#include "platform/assets/Texture.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace engine {

void WeaponLauncher::describe(Describe<WeaponLauncher>& d) {
    d.field("Missile", &WeaponLauncher::Missile)
        .field("Icon", &WeaponLauncher::Icon)
        .field("FireRate", &WeaponLauncher::FireRate)
        .field("Spread", &WeaponLauncher::Spread)
        .field("AmmoMax", &WeaponLauncher::AmmoMax)
        .field("Ammo", &WeaponLauncher::Ammo)
        .field("InfinityAmmo", &WeaponLauncher::InfinityAmmo)
        .field("ReloadTime", &WeaponLauncher::ReloadTime)
        .field("TargetTag", &WeaponLauncher::TargetTag)
        .field("Owner", &WeaponLauncher::Owner)
        .method("Shoot", &WeaponLauncher::Shoot);
}

bool WeaponLauncher::Shoot() {
    const float now = Time::time();
    if (!Missile || now < nextShot_) return false;
    if (!InfinityAmmo && Ammo <= 0) return false;
    nextShot_ = now + FireRate;
    Quaternion aim = transform().rotation();
    if (Spread > 0.0f)
        aim = aim * Quaternion::Euler(Random::Range(-Spread, Spread), Random::Range(-Spread, Spread), 0.0f);
    GameObject& shot = Object::Instantiate(*Missile, transform().position(), aim);
    if (auto* dealer = shot.GetComponent<DamageDealer>()) {
        dealer->Owner = Owner;
        if (!TargetTag.empty()) dealer->TargetTag = TargetTag;
    }
    if (!InfinityAmmo && --Ammo <= 0) {
        reloadEnd_ = now + ReloadTime;
        ReloadingProcess = 1.0f;
    }
    return true;
}

void WeaponLauncher::Update() {
    if (ReloadingProcess <= 0.0f) return;
    const float left = reloadEnd_ - Time::time();
    if (left > 0.0f && ReloadTime > 0.0f) {
        ReloadingProcess = Mathf::Clamp01(left / ReloadTime);
        return;
    }
    ReloadingProcess = 0.0f;
    Ammo = AmmoMax;
}

}  // namespace engine
