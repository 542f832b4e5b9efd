#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Removes its object `LifeTime` seconds after its first frame is due.
class DeadTime1 : public engine::Behaviour {
  public:
    static void describe(engine::Describe<DeadTime1>& d);

    float LifeTime = 3.0f;  // seconds of game time, default 3

    void Start() override;
};

}  // namespace game
