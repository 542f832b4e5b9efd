#include "game/enemies/EnemyDead.h"

#include "game/flight/GameManager1.h"
#include "game/flight/PlayerManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

constexpr int kPointsPerKill = 1;

}  // namespace

void EnemyDead::describe(engine::Describe<EnemyDead>& d) { d.inherit<FlightOnDead>(); }

void EnemyDead::OnDead(engine::GameObject* killer) {
    engine::Debug::Log("yes");
    // A kill by the player's aircraft scores; one by a wingman, or a crash, does not.
    if (killer && killer->GetComponent<PlayerManager>())
        if (auto* game = engine::Object::FindObjectOfType<GameManager1>()) game->AddScore(kPointsPerKill);
    FlightOnDead::OnDead(killer);
}

}  // namespace game
