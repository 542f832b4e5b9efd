/*
 * Counts the score of one run and lets buttons stop and restart time. Kills reach it through the
 * enemydie preference key, which Update polls and turns into points, mirroring the score into
 * GamePoints. AddPoints feeds a separate stored total that Start does not reset. Pausing and the
 * upgrades panel both write the one global time scale.
 */
#include "game/core/GameManager.h"

#include <string>

#include "game/shared/PrefKeys.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

void GameManager::describe(engine::Describe<GameManager>& d) {
    d.field("PauseText", &GameManager::PauseText);
    d.field("upgradesMenu", &GameManager::upgradesMenu);
    d.field("Points", &GameManager::Points);
    d.method("SwitchGameState", &GameManager::SwitchGameState);
    d.method("AddPoints", &GameManager::AddPoints);
    d.method("OpenUpgradesMenu", &GameManager::OpenUpgradesMenu);
    d.method("CloseUpgradesMenu", &GameManager::CloseUpgradesMenu);
}

void GameManager::Start() {
    PlayerPrefs::SetInt(PrefKeys::GamePoints, 0);
    PauseText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    PauseText->text = "Pause";
    score = 0;
    Points = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    Points->text = "Points : " + std::to_string(score);
    isGamePaused = false;
    upgradesMenu->SetActive(false);
}

void GameManager::Update() {
    // The key is a flag, not a count: kills flagged between two frames score one point together.
    if (PlayerPrefs::GetInt(PrefKeys::enemydie) != 1) return;
    score += 1;
    Points->text = "Points : " + std::to_string(score);
    PlayerPrefs::SetInt(PrefKeys::GamePoints, score);
    // Left at 1, the flag would score the same kill again every frame.
    PlayerPrefs::SetInt(PrefKeys::enemydie, 0);
}

void GameManager::SwitchGameState() {
    // Uses the state before the flip below: running gives scale 0, paused gives 1.
    engine::Time::SetTimeScale(isGamePaused ? 1.0f : 0.0f);
    isGamePaused = !isGamePaused;
    PauseText->text = isGamePaused ? "Resume" : "Pause";
}

void GameManager::AddPoints(int numPoints) {
    PlayerPrefs::SetInt(PrefKeys::Points, PlayerPrefs::GetInt(PrefKeys::Points) + numPoints);
}

void GameManager::OpenUpgradesMenu() {
    engine::Time::SetTimeScale(0);
    upgradesMenu->SetActive(true);
}

void GameManager::CloseUpgradesMenu() {
    upgradesMenu->SetActive(false);
    engine::Time::SetTimeScale(1);
}

}  // namespace game
