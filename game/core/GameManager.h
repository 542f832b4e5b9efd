#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace engine {
class GameObject;
}

namespace game {

// The submarine run's score display, pause toggle and upgrades panel.
class GameManager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<GameManager>& d);

    engine::Ref<engine::Text> PauseText;  // pause button text; replaced at start by its own object's text
    engine::Ref<engine::GameObject> upgradesMenu;  // upgrades panel, default none
    engine::Ref<engine::Text> Points;              // score text; replaced at start by its own object's text

    bool isGamePaused = false;
    int score = 0;

    void Start() override;
    void Update() override;

    void SwitchGameState();
    void AddPoints(int numPoints);
    void OpenUpgradesMenu();
    void CloseUpgradesMenu();
};

}  // namespace game
