/*
 * Links the aircraft's own components to the scene: Awake looks up the sights and controls on this
 * object, Start registers the cockpit cameras with the flight view, and OnDead ends the game
 * through GameManager1. OnDead is exposed by name in describe.
 */
#include "game/flight/PlayerManager.h"

#include "game/flight/FlightView.h"
#include "game/flight/GameManager1.h"
#include "game/flight/Indicator.h"
#include "game/flight/PlayerController1.h"
#include "platform/cameras/Camera.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void PlayerManager::describe(engine::Describe<PlayerManager>& d) {
    d.method("OnDead", &PlayerManager::OnDead);
}

void PlayerManager::Awake() {
    Indicate = GetComponent<Indicator>();
    PlayerControl = GetComponent<PlayerController1>();
}

void PlayerManager::Start() {
    auto* view = engine::Object::FindObjectOfType<FlightView>();
    if (!view || !Indicate) return;
    // Relies on Indicator::Awake having filled the list; empty entries are skipped.
    for (const engine::Ref<engine::Camera>& cockpit : Indicate->CockpitCamera)
        if (cockpit) view->AddCamera(&cockpit->gameObject());
}

// Nothing else ends a flight: without this a downed player would be left with an empty sky.
void PlayerManager::OnDead(engine::GameObject*) {
    if (auto* game = engine::Object::FindObjectOfType<GameManager1>()) game->GameOver();
}

}  // namespace game
