#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// A rescued person heading for the rescue destination: on reaching a "Destination" volume it counts
// itself and goes out of sight.
class PlayerEnter : public engine::Behaviour {
  public:
    static int count;  // rescued people who reached a "Destination" volume, default 0; never reset in play

    static void describe(engine::Describe<PlayerEnter>&) {}

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
