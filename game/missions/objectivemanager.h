#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace engine {
class GameObject;
}

namespace game {

// The objective screen between level selection and the loading bar.
class objectivemanager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<objectivemanager>& d);

    std::vector<std::string> objectives;      // objective of level n at entry n - 1, default none
    engine::Ref<engine::Text> objecttext;     // where the objective shows, default none
    engine::Ref<engine::GameObject> Loading;  // the loading bar, which loads the level, default none

    void Start() override;
    void oktbn();
    void backbtn();
    void CompleteMethod(int, std::string) {}
    void Delayy() {}
};

}  // namespace game
