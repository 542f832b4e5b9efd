/*
 * Keeps the points and kills of one flight and switches the HUD to its game over screen.
 */
#include "game/flight/GameManager1.h"

#include "game/flight/GameUI.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void GameManager1::describe(engine::Describe<GameManager1>& d) {
    d.method("AddScore", &GameManager1::AddScore).method("GameOver", &GameManager1::GameOver);
}

void GameManager1::Start() {
    Score = 0;
    Killed = 0;
}

void GameManager1::AddScore(int score) {
    Score += score;
    // One kill per call, whatever the points, even 0.
    Killed += 1;
}

void GameManager1::GameOver() {
    // Without a GameUI in the scene this does nothing.
    if (auto* ui = engine::Object::FindObjectOfType<GameUI>()) ui->Mode = GameUI::kGameOver;
}

}  // namespace game
