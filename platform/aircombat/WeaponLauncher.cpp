/*
 * Launches copies of a projectile and runs the magazine behind them. Shoot checks the fire rate
 * and ammunition, asks aim for a direction, makes the copy and marks its DamageDealer. When a
 * launch empties the magazine, Shoot sets reloadEnd_ and ReloadingProcess, and Update counts these
 * down and refills Ammo. All timing uses Time::time().
 */
#include "platform/aircombat/WeaponLauncher.h"

#include <cmath>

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
        .field("DisplayName", &WeaponLauncher::DisplayName)
        .field("FireRate", &WeaponLauncher::FireRate)
        .field("Spread", &WeaponLauncher::Spread)
        .field("AmmoMax", &WeaponLauncher::AmmoMax)
        .field("Ammo", &WeaponLauncher::Ammo)
        .field("InfinityAmmo", &WeaponLauncher::InfinityAmmo)
        .field("ReloadTime", &WeaponLauncher::ReloadTime)
        .field("TargetTag", &WeaponLauncher::TargetTag)
        .field("AimCone", &WeaponLauncher::AimCone)
        .field("AimRange", &WeaponLauncher::AimRange)
        .field("Owner", &WeaponLauncher::Owner)
        .method("Shoot", &WeaponLauncher::Shoot);
}

bool WeaponLauncher::Shoot() {
    const float now = Time::time();
    if (!Missile || now < nextShot_) return false;
    if (!InfinityAmmo && Ammo <= 0) return false;
    // Counted from this launch, not from the earlier due time, so a late shot does not allow a
    // quick one after it.
    nextShot_ = now + FireRate;
    Quaternion aim = this->aim();
    // Spread turns the aim about its own x and y axes, after any lock-on, so locked shots scatter
    // too.
    if (Spread > 0.0f)
        aim = aim * Quaternion::Euler(Random::Range(-Spread, Spread), Random::Range(-Spread, Spread), 0.0f);
    GameObject& shot = Object::Instantiate(*Missile, transform().position(), aim);
    if (auto* dealer = shot.GetComponent<DamageDealer>()) {
        dealer->Owner = Owner;
        // Without tags of its own, the launcher leaves the projectile's tags as its template has
        // them.
        if (!TargetTag.empty()) dealer->TargetTag = TargetTag;
    }
    // Setting ReloadingProcess to 1 is what makes Update start counting; Ammo stays at 0
    // meanwhile, which blocks Shoot.
    if (!InfinityAmmo && --Ammo <= 0) {
        reloadEnd_ = now + ReloadTime;
        ReloadingProcess = 1.0f;
    }
    return true;
}

// Picks the nearest tagged object inside the cone and range, and falls back to the launcher's own
// rotation when there is none.
Quaternion WeaponLauncher::aim() const {
    const Vector3 muzzle = transform().position();
    const Vector3 ahead = transform().forward();
    if (AimCone <= 0.0f) return transform().rotation();
    // Comparing cosines avoids an arc cosine per candidate: a 60 degree cone gives 0.5, so a
    // target 45 degrees off (0.707) passes and one 70 degrees off (0.342) does not.
    const float least = std::cos(AimCone * Mathf::Deg2Rad);
    const GameObject* own = Owner.get();
    Vector3 best;
    float nearest = AimRange;
    for (const std::string& tag : TargetTag) {
        for (GameObject* candidate : GameObject::FindGameObjectsWithTag(tag)) {
            if (candidate == own) continue;
            const Vector3 to = candidate->transform().position() - muzzle;
            const float distance = to.magnitude();
            // An object exactly at the muzzle has no direction, and dividing by its distance would
            // fail. The strict comparison keeps the first found of two equally near objects.
            if (distance <= 0.0f || distance >= nearest) continue;
            if (Vector3::Dot(ahead, to / distance) < least) continue;
            nearest = distance;
            best = to;
        }
    }
    // Zero can only mean that nothing was found, since candidates at distance zero are skipped.
    return best == Vector3::zero() ? transform().rotation()
                                   : Quaternion::LookRotation(best, transform().up());
}

void WeaponLauncher::Update() {
    if (ReloadingProcess <= 0.0f) return;
    const float left = reloadEnd_ - Time::time();
    // With ReloadTime 2 and 0.5 seconds left the share is 0.25. A ReloadTime of 0 skips the
    // division and refills at once.
    if (left > 0.0f && ReloadTime > 0.0f) {
        ReloadingProcess = Mathf::Clamp01(left / ReloadTime);
        return;
    }
    ReloadingProcess = 0.0f;
    Ammo = AmmoMax;
}

}  // namespace engine
