/*
 * Writes two debug log lines per particle collision, the second carrying the other object's tag,
 * and keeps no state.
 */
#include "game/submarine/watermanager.h"

#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void watermanager::describe(engine::Describe<watermanager>&) {}

void watermanager::OnParticleCollision(engine::GameObject& other) {
    engine::Debug::Log("Hello from the water");
    engine::Debug::Log("other obj tag is" + other.tag());
}

}  // namespace game
