/*
 * Binds the two object references to their content names and does nothing else.
 */
#include "game/combat/sprinthandler.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void sprinthandler::describe(engine::Describe<sprinthandler>& d) {
    d.field("player", &sprinthandler::player).field("playerrobocamera", &sprinthandler::playerrobocamera);
}

}  // namespace game
