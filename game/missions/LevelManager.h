#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Lays the level scene out for the chosen level: shows its layout, puts the player at its start point
// (levels 4 to 10) and sets the kill target the level outcome controller judges (levels 3 to 10).
class LevelManager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<LevelManager>& d);

    std::vector<engine::Ref<engine::GameObject>> levels;  // layout of level n at entry n - 1, default none
    std::vector<engine::Ref<engine::GameObject>> Playerposobj;  // start points, entries 0 to 2, default none
    engine::Ref<engine::GameObject> Player;                     // moved to the start point, default none

    void Start() override;
};

}  // namespace game
