/*
 * Fires one projectile at a time. SpawnVFX closes the isonce gate, shakes, spawns at firePoint and
 * schedules Delayforattack, which reopens the gate and lowers the animator flag.
 */
#include "game/combat/SpawnProjectilesScript.h"

#include "platform/animation/Animator.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

constexpr float kShotLength = 0.2f;
constexpr const char* kAttackParameter = "Mattack";

}  // namespace

void SpawnProjectilesScript::describe(engine::Describe<SpawnProjectilesScript>& d) {
    d.inherit<ProjectileLauncher>();
    d.field("firePoint1", &SpawnProjectilesScript::firePoint1);
    d.method("SpawnVFX", &SpawnProjectilesScript::SpawnVFX)
        .method("Delayforattack", &SpawnProjectilesScript::Delayforattack);
}

void SpawnProjectilesScript::SpawnVFX() {
    // A call during a running shot is dropped, not queued.
    if (isonce) return;
    engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetBool(kAttackParameter, true);
    isonce = true;
    shake();
    spawnAt(firePoint);
    // The string has to match the name registered in describe.
    Invoke("Delayforattack", kShotLength);
}

void SpawnProjectilesScript::Delayforattack() {
    isonce = false;
    engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetBool(kAttackParameter, false);
}

}  // namespace game
