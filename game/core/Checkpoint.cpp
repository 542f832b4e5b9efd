/*
 * Passes a collider's entry on as the CheckpointActivated event, if anyone listens.
 */
#include "game/core/Checkpoint.h"

#include "platform/core/Debug.h"

namespace game {

void Checkpoint::OnTriggerEnter(engine::Collider&) {
    engine::Debug::Log("Activate");
    if (!CheckpointActivated.empty()) CheckpointActivated.Raise();
}

}  // namespace game
