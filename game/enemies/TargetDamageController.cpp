/*
 * Keeps a running health total: the start copies the configured health in, and damage subtracts
 * without clamping, so 100 less 130 leaves -30.
 */
#include "game/enemies/TargetDamageController.h"

#include "platform/core/Describe.h"

namespace game {

void TargetDamageController::describe(engine::Describe<TargetDamageController>& d) {
    d.field("startingHealth", &TargetDamageController::startingHealth);
}

void TargetDamageController::Start() { currentHealth = startingHealth; }

void TargetDamageController::DoDamage(float damageValue, engine::Vector3, engine::Vector3, bool) {
    currentHealth -= damageValue;
}

}  // namespace game
