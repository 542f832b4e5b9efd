#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace engine {
class Collider;
}

namespace game {

// A trigger volume of the checkpoint chain: anything entering it reaches it.
class Checkpoint : public engine::Behaviour {
  public:
    static void describe(engine::Describe<Checkpoint>&) {}

    engine::Event<> CheckpointActivated;  // raised each time a collider enters

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
