/*
 * Counts hit points down and, once they are spent, records the death in the player preferences
 * before destroying its own object.
 */
#include "game/submarine/TorpedoTarget.h"

#include "game/shared/PrefKeys.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

void TorpedoTarget::describe(engine::Describe<TorpedoTarget>& d) {
    d.field("startingHpValue", &TorpedoTarget::startingHpValue);
}

void TorpedoTarget::Start() {
    engine::PlayerPrefs::SetInt(PrefKeys::enemydie, 0);
    hpValue = startingHpValue;
}

void TorpedoTarget::DoDamage(float damageValue, engine::Vector3, engine::Vector3, bool) {
    hpValue -= damageValue;
    // Reaching exactly zero is fatal: 10 points after hits of 4, 4 and 2 leave 0.
    if (hpValue > 0.0f) return;
    engine::PlayerPrefs::SetInt(PrefKeys::enemydie, 1);
    engine::Object::Destroy(&gameObject());
}

engine::GameObject* TorpedoTarget::GetGameObject() { return &gameObject(); }
engine::Transform* TorpedoTarget::GetTransform() { return &transform(); }
// Null when the object carries no rigid body, so callers must check.
engine::Rigidbody* TorpedoTarget::GetRigidBody() { return GetComponent<engine::Rigidbody>(); }

}  // namespace game
