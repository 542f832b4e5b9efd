#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The air combat's score: points and kills of this flight.
class GameManager1 : public engine::Behaviour {
  public:
    static void describe(engine::Describe<GameManager1>& d);

    int Score = 0;   // points, 0 at start
    int Killed = 0;  // kills, 0 at start

    // Adds the points and one kill.
    void AddScore(int score);
    // The HUD shows game over.
    void GameOver();

    void Start() override;
};

}  // namespace game
