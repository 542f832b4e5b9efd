#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace engine {
class AsyncOperation;
}

namespace game {

// The loading bar: loads the level scene in the background and lets it in once the bar is full,
// so the level comes up 125 frames after the bar appears at the earliest.
class LoadingBarHandler : public engine::Behaviour {
  public:
    static void describe(engine::Describe<LoadingBarHandler>& d);

    static constexpr float kFillPerFrame = 0.008f;

    engine::Ref<engine::GameObject> fillBar;   // its image's fill decides activation, default none
    engine::Ref<engine::GameObject> fillBar1;  // a second image filling alongside, default none
    bool once = false;                         // declared, never used

    void Start() override;
    void Update() override;

  private:
    static void fill(const engine::Ref<engine::GameObject>& bar);

    std::shared_ptr<engine::AsyncOperation> async;
};

}  // namespace game
