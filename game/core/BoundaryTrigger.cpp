#include "game/core/BoundaryTrigger.h"

#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace game {

void BoundaryTrigger::describe(engine::Describe<BoundaryTrigger>& d) {
    d.field("gamecontroller", &BoundaryTrigger::gamecontroller);
    d.field("loseReason", &BoundaryTrigger::loseReason).field("reasonLine", &BoundaryTrigger::reasonLine);
}

void BoundaryTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player) && !other.CompareTag(Tags::Tornado)) return;
    // Set before the panel shows, so it never reads the generic line for a loss at the edge.
    if (engine::Text* reason = loseReason.get()) reason->text = reasonLine;
    gamecontroller->LevelLose();
}

}  // namespace game
