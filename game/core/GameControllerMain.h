#pragma once

#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace engine {
class GameObject;
}

namespace game {

// The level outcome controller of the level scene: resets the level's counters, judges levels 3 and
// up on the preference keys, shows the outcome panels with time stopped, and runs the panel buttons.
class GameControllerMain : public engine::Behaviour {
  public:
    static int TotalEnemies;  // the "EnemiesCount" value that wins a level of number 3 or higher, default 0
    static bool IsGameOver;   // a loss was detected in this level, default false

    static void describe(engine::Describe<GameControllerMain>& d);

    engine::Ref<engine::GameObject> LevelCompleteGUI;  // level complete panel, default none
    engine::Ref<engine::GameObject> LevelLoseGUI;      // level lost panel, default none
    engine::Ref<engine::GameObject> PauseGUI;          // pause panel, default none
    engine::Ref<engine::GameObject> ExitGUI;           // leave-level confirmation panel, default none
    engine::Ref<engine::AudioSource> BGMusic;          // level music, reused for the jingle, default none
    engine::Ref<engine::AudioClip> levelFailCLip;      // jingle of a lost level, default none
    engine::Ref<engine::AudioClip> LevelCompleteClip;  // jingle of a won level, default none
    std::vector<engine::Ref<engine::GameObject>> transformbtn;  // the four transform buttons, default none
    engine::Ref<engine::GameObject> loadingImage;               // loading cover, default none
    engine::Ref<engine::GameObject> LoadingText;                // loading cover text, default none
    engine::Ref<engine::GameObject> Map;   // minimap, hidden before leaving, default none
    engine::Ref<engine::Text> TargetText;  // replaced at start by its own object's text
    engine::Ref<engine::ThirdPersonController> vthrdprsncontroller;  // the robot, whose health is read

    // Copies of "EnemiesCount" and "PlayersCarDestroys" taken every frame.
    int EnemiesCount = 0;
    int PlayerCarsStatus = 0;
    bool isGameColpleted = false;  // the win was detected
    int NextLeveltoLoad = 0;       // build index the next-level button loads

    void Start() override;
    void Update() override;

    void Wait();
    void Wait2();
    void LevelComplete();
    void LevelLose();
    void PauseMenu();
    void Resume();
    void Menu();
    void No();
    void Yes();
    void WaitForMenu();
    void Restart();
    void WaitForRestart();
    void Next(int NextLevel);
    void WaitForNext();

  private:
    void showTransformButtons(bool shown);
    void playJingle(const engine::Ref<engine::AudioClip>& jingle);
    void showLoadingCover();

    bool missingTargetReported_ = false;
};

}  // namespace game
