#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Level selection: lock covers from "LevelRequested", and the chosen level carried to the level
// scene in `levelnumber`.
class LevelSelectionManager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<LevelSelectionManager>& d);

    // Number of the level being played, 1 to 10; the only carrier of the level choice between scenes.
    static int levelnumber;

    std::vector<engine::Ref<engine::GameObject>> LevelLocked;  // lock covers in level order, default none
    engine::Ref<engine::GameObject> LoadingImage;              // loading cover, default none
    // Declared and never used.
    std::vector<engine::Ref<engine::GameObject>> LevelUnlocked;
    int Levelcount = 0;
    engine::Ref<engine::GameObject> LoadingText;
    int leveltoLoad = 0;

    void Start() override;
    void LoadLevel(std::string Level);
    void LoadScene();
    void Back();
    void LoadScene2();

    // The whole text as a decimal integer (optional sign); false for anything else.
    static bool ParseLevel(const std::string& text, int& out);

  private:
    engine::Ref<engine::GameObject> ButtonClickSound;
};

}  // namespace game
