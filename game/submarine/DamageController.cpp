/*
 * Keeps the submarine's hit points and ends the run when they are gone. Knocks and outside hits
 * both pass through DoDamage, which applies the armour, updates the read-out, may hand the hit to
 * LeakController and then tests for death. LeakController reads the hit points back and calls Die
 * itself when the hull is flooded. Start has to run before the first hit, because it sets the hit
 * points and finds the leak controller.
 */
#include "game/submarine/DamageController.h"

#include <string>

#include "game/shared/PrefKeys.h"
#include "game/shared/Scenes.h"
#include "game/submarine/LeakController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace game {

void DamageController::describe(engine::Describe<DamageController>& d) {
    d.field("startingHP", &DamageController::startingHP)
        .field("collisionDamage", &DamageController::collisionDamage)
        .field("armorDamageMultiplier", &DamageController::armorDamageMultiplier)
        .field("hpDisplayText", &DamageController::hpDisplayText);
    d.method("ActivateHullArmor", &DamageController::ActivateHullArmor)
        .method("Die", &DamageController::Die)
        .method("RefreshHpValue", &DamageController::RefreshHpValue);
}

void DamageController::Start() {
    currentHP = startingHP;
    RefreshHpValue();
    leakController = GetComponent<LeakController>();
}

void DamageController::RefreshHpValue() {
    // The cast drops the fraction, so 62.5 shows as 62%.
    hpDisplayText->text =
        currentHP <= 0.0f ? std::string("Destroyed") : std::to_string(static_cast<int>(currentHP)) + "%";
}

void DamageController::OnCollisionEnter(const engine::Collision&) {
    DoDamage(collisionDamage, engine::Vector3::zero(), engine::Vector3::zero(), false);
}

void DamageController::DoDamage(float damageValue, engine::Vector3 hitPosition, engine::Vector3 hitNormal,
                                bool doLeak) {
    if (armorActivated) damageValue *= armorDamageMultiplier;
    currentHP -= damageValue;
    RefreshHpValue();
    // Comes after the subtraction because AddLeak judges the reduced hit points: with the default
    // 100 and 50% threshold, a hit of 10 at 55 leaves 45 and opens a leak.
    if (doLeak) leakController->AddLeak(hitPosition, hitNormal);
    if (currentHP <= 0.0f) Die();
}

void DamageController::ActivateHullArmor(float time) {
    // A new activation restarts the time; the old timer, left running, would switch the armour off
    // early.
    if (armorActivateCoroutine) StopCoroutine(armorActivateCoroutine);
    armorActivateCoroutine = StartCoroutine(HullArmorTimer(time));
}

engine::Routine DamageController::HullArmorTimer(float time) {
    armorActivated = true;
    co_await engine::WaitForSeconds{time};
    armorActivated = false;
    armorActivateCoroutine = {};
}

// Banks the run once: hits and the flooding can both call it before the scene changes.
void DamageController::Die() {
    if (dead_) return;
    dead_ = true;
    const int points = engine::PlayerPrefs::GetInt(PrefKeys::GamePoints, 0) +
                       engine::PlayerPrefs::GetInt(PrefKeys::Points, 0);
    engine::PlayerPrefs::SetInt(PrefKeys::Points, points);
    engine::Debug::Log("Total : " + std::to_string(points));
    engine::SceneManager::LoadScene(Scenes::GameOver);
}

}  // namespace game
