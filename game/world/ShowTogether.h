#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// When its object is shown, shows the listed objects too, so that one step that reveals a single
// object (a gate's new objective) can bring up a panel and the button that goes with it.
class ShowTogether : public engine::Behaviour {
  public:
    static void describe(engine::Describe<ShowTogether>& d);

    std::vector<engine::Ref<engine::GameObject>> objects;  // shown with this one, in order, default none

    void OnEnable() override;
};

}  // namespace game
