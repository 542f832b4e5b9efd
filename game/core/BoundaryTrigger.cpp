#include "game/core/BoundaryTrigger.h"

#include "platform/physics/Collider.h"

namespace game {

void BoundaryTrigger::describe(engine::Describe<BoundaryTrigger>& d) {
    d.field("gamecontroller", &BoundaryTrigger::gamecontroller);
}

void BoundaryTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player") || other.CompareTag("Tornado")) gamecontroller->LevelLose();
}

}  // namespace game
