#include "game/enemies/EnemyDead.h"

#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void EnemyDead::describe(engine::Describe<EnemyDead>& d) { d.inherit<FlightOnDead>(); }

void EnemyDead::OnDead(engine::GameObject* killer) {
    engine::Debug::Log("yes");
    // Whether the killer was the player is asked of the player's flight manager, which arrives with
    // the air combat's player side; until then nobody is credited.
    FlightOnDead::OnDead(killer);
}

}  // namespace game
