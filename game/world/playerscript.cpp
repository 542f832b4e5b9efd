/*
 * Looks the agent up afresh each update, so switching it off elsewhere does not last.
 */
#include "game/world/playerscript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavigationAgent.h"

namespace game {

void playerscript::Update() {
    engine::Ref<engine::NavigationAgent>(GetComponent<engine::NavigationAgent>())->SetEnabled(true);
}

}  // namespace game
