#pragma once

#include <vector>

#include "game/core/Checkpoint.h"
#include "game/core/ObjectiveArrow.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Leads the player through its checkpoints one at a time, the arrow pointing at the current one;
// past the last it shows the level-completed object, pays 1000 "CurrentCash" and stops time.
class CheckpointController : public engine::Behaviour {
  public:
    static void describe(engine::Describe<CheckpointController>& d);

    std::vector<engine::Ref<Checkpoint>> checkpoints;  // in the order they are reached, default none
    engine::Ref<ObjectiveArrow> arrow;                 // points at the current checkpoint, default none
    engine::Ref<engine::GameObject> mainArrow;         // hidden while the chain runs, default none
    engine::Ref<engine::GameObject> levelCompleted;    // shown at the end of the chain, default none

    int CheckpointId = 0;  // index of the current checkpoint
    bool once = false;     // the chain's end counted an unlock

    void Start() override;

    engine::Ref<Checkpoint> current() const { return current_; }

  private:
    void makeCurrent(const engine::Ref<Checkpoint>& next);
    void release();
    void reached();
    void finish();

    engine::Ref<Checkpoint> current_;
    engine::Event<>::Subscription subscription_ = 0;
};

}  // namespace game
