#include "game/core/BoundaryTrigger.h"

#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/physics/Collider.h"

namespace game {

void BoundaryTrigger::describe(engine::Describe<BoundaryTrigger>& d) {
    d.field("gamecontroller", &BoundaryTrigger::gamecontroller);
}

void BoundaryTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::Player) || other.CompareTag(Tags::Tornado)) gamecontroller->LevelLose();
}

}  // namespace game
