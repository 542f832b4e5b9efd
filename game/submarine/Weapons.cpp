/*
 * Turns held fire into bullets or torpedo salvos. BeginFiring and StopFiring only set flags;
 * Update polls them and ShootCurrentWeapon spawns what the selected weapon allows at that moment.
 * The power-up calls start coroutines that raise a flag, wait and lower it again, and the torpedo
 * branch reads those flags at launch.
 */
#include "game/submarine/Weapons.h"

#include <algorithm>

#include "game/submarine/MissileController.h"
#include "game/submarine/TorpedoBehaviour.h"
#include "game/submarine/TorpedoTarget.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace game {

void Weapons::describe(engine::Describe<Weapons>& d) {
    d.field("availableWeaponTypes", &Weapons::availableWeaponTypes)
        .field("selectedWeapon", &Weapons::selectedWeapon)
        .field("torpedoSpawns", &Weapons::torpedoSpawns)
        .field("torpedoPrefab", &Weapons::torpedoPrefab)
        .field("guidedTorpedoPrefab", &Weapons::guidedTorpedoPrefab)
        .field("shotSpawn", &Weapons::shotSpawn)
        .field("shotPrefab", &Weapons::shotPrefab)
        .field("fireRate", &Weapons::fireRate)
        .field("maxShotSpawnOffset", &Weapons::maxShotSpawnOffset)
        .field("machineGunSprite", &Weapons::machineGunSprite)
        .field("torpedoSprite", &Weapons::torpedoSprite)
        .field("selectedWeaponImage", &Weapons::selectedWeaponImage)
        .field("switchWeaponsUI", &Weapons::switchWeaponsUI)
        .field("guidedLockRange", &Weapons::guidedLockRange)
        .field("guidedLockAngle", &Weapons::guidedLockAngle);
    d.method("BeginFiring", &Weapons::BeginFiring)
        .method("StopFiring", &Weapons::StopFiring)
        .method("SwitchWeapons", &Weapons::SwitchWeapons)
        .method("ActivateMultipleTorpedos", &Weapons::ActivateMultipleTorpedos)
        .method("ActivateGuidedTorpedos", &Weapons::ActivateGuidedTorpedos)
        .method("JamTorpedos", &Weapons::JamTorpedos);
}

void Weapons::Start() {
    if (availableWeaponTypes.empty()) {
        switchWeaponsUI->SetActive(false);
        return;
    }
    // A selection missing from the list falls back to the first entry; SwitchWeapons could not
    // leave it otherwise, as it returns when its search fails.
    if (std::find(availableWeaponTypes.begin(), availableWeaponTypes.end(), selectedWeapon) ==
        availableWeaponTypes.end())
        selectedWeapon = availableWeaponTypes.front();
    showIcon();
}

void Weapons::showIcon() {
    selectedWeaponImage->sprite = selectedWeapon == WeaponType::MachineGun ? machineGunSprite : torpedoSprite;
}

void Weapons::BeginFiring() {
    if (!torpedosJammed) doFire = true;
}

void Weapons::StopFiring() {
    doFire = false;
    // Only the release re-arms the torpedoes, which limits a press to one salvo however long it is
    // held.
    torpedoReady = true;
}

void Weapons::SwitchWeapons() {
    // The search stops at the first match, so the list should hold each type once; a repeated type
    // could keep later entries from being reached.
    auto at = std::find(availableWeaponTypes.begin(), availableWeaponTypes.end(), selectedWeapon);
    if (at == availableWeaponTypes.end()) return;
    ++at;
    selectedWeapon = at == availableWeaponTypes.end() ? availableWeaponTypes.front() : *at;
    showIcon();
}

void Weapons::Update() {
    if (doFire) ShootCurrentWeapon();
}

void Weapons::ShootCurrentWeapon() {
    if (selectedWeapon == WeaponType::MachineGun) {
        // At most one bullet leaves per frame. After a shot at 2.0 seconds with fireRate 0.1, the
        // next goes on the first frame later than 2.1.
        if (engine::Time::time() <= nextFire) return;
        const engine::Transform& muzzle = *shotSpawn;
        const float d = engine::Random::Range(0.0f, maxShotSpawnOffset);
        const engine::Vector2 u = engine::Random::insideUnitCircle();
        const engine::Vector3 o = muzzle.InverseTransformDirection({u.x, u.y, 0.0f});
        engine::Object::Instantiate(*shotPrefab, muzzle.position() + o * d, muzzle.rotation());
        nextFire = engine::Time::time() + fireRate;
        return;
    }
    if (!torpedoReady) return;
    // Spent before the power-up flags are looked at, so a press without a power-up uses up its
    // salvo, and one gained during the hold needs a fresh press.
    torpedoReady = false;
    for (const engine::Ref<engine::Transform>& spawn : torpedoSpawns) {
        if (guidedTorpedosActivated)
            launchTorpedo(*guidedTorpedoPrefab, *spawn, true);
        else if (multipleTorpedosActivated)
            launchTorpedo(*torpedoPrefab, *spawn, false);
        else
            return;
        // Only the multiple power-up goes on to the remaining launch points. With three of them,
        // guided alone sends one torpedo from the first, and both flags together send three guided
        // ones.
        if (!multipleTorpedosActivated) return;
    }
}

// A guided torpedo locks at launch on the nearest target ahead; with none in reach it flies on
// unlocked and blows itself up, as a missile that lost its lock does.
void Weapons::launchTorpedo(const engine::Template& prefab, const engine::Transform& spawn, bool guided) {
    engine::GameObject& made = engine::Object::Instantiate(prefab, spawn.position(), spawn.rotation());
    if (auto* torpedo = made.GetComponent<TorpedoBehaviour>()) torpedo->ActivateTorpedo();
    auto* missile = made.GetComponent<MissileController>();
    if (!guided || missile == nullptr) return;
    TorpedoTarget* best = nullptr;
    // Starting from the lock range lets one comparison test both reach and nearness: with 400,
    // targets at 300, 200 and 450 are taken, taken instead and rejected.
    float bestDistance = guidedLockRange;
    for (TorpedoTarget* target : engine::Object::FindObjectsOfType<TorpedoTarget>()) {
        if (!target->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 to = target->transform().position() - spawn.position();
        const float distance = to.magnitude();
        if (distance > bestDistance || engine::Vector3::Angle(spawn.forward(), to) > guidedLockAngle)
            continue;
        best = target;
        bestDistance = distance;
    }
    missile->SetTarget(best);
}

void Weapons::ActivateMultipleTorpedos(float time) {
    // A new pickup restarts the wait instead of adding to it: 10 seconds gained 4 seconds into an
    // earlier 10 end at 14. The old run must be stopped first, or it would clear the flag at 10.
    if (multipleTorpedosTimer) StopCoroutine(multipleTorpedosTimer);
    multipleTorpedosTimer = StartCoroutine(MultipleTorpedosTimer(time));
}

void Weapons::ActivateGuidedTorpedos(float time) {
    if (guidedTorpedosTimer) StopCoroutine(guidedTorpedosTimer);
    guidedTorpedosTimer = StartCoroutine(GuidedTorpedosTimer(time));
}

void Weapons::JamTorpedos(float time) {
    // Unlike the power-ups, a jam already running is neither restarted nor lengthened by another
    // call.
    if (!torpedosJammed) StartCoroutine(JamTorpedosCoroutine(time));
}

engine::Routine Weapons::MultipleTorpedosTimer(float time) {
    multipleTorpedosActivated = true;
    co_await engine::WaitForSeconds{time};
    multipleTorpedosActivated = false;
    // Emptying the handle tells the next activation that no earlier run is left to stop.
    multipleTorpedosTimer = {};
}

engine::Routine Weapons::GuidedTorpedosTimer(float time) {
    guidedTorpedosActivated = true;
    co_await engine::WaitForSeconds{time};
    guidedTorpedosActivated = false;
    guidedTorpedosTimer = {};
}

engine::Routine Weapons::JamTorpedosCoroutine(float time) {
    torpedosJammed = true;
    co_await engine::WaitForSeconds{time};
    torpedosJammed = false;
}

}  // namespace game
