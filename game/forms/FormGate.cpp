#include "game/forms/FormGate.h"

#include "platform/core/GameObject.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void FormGate::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(reactsTo())) return;
    open(other.gameObject());
    removeSelf();
}

void FormGate::makeKinematic(engine::GameObject& body, bool kinematic) {
    engine::Ref<engine::Rigidbody>(body.GetComponent<engine::Rigidbody>())->SetIsKinematic(kinematic);
}

// Sizes as well as the flag, so no map shows the marker even if something shows it again.
void FormGate::removeSelf() {
    engine::MinimapItem& marker = *engine::Ref<engine::MinimapItem>(GetComponent<engine::MinimapItem>());
    marker.offScreenSize = 0.0f;
    marker.size = 0.0f;
    marker.Hide();
    gameObject().SetActive(false);
}

}  // namespace game
