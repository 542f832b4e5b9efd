#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Removes its object once it has been enabled for longer than `lifeTime`; re-enabling restarts it.
class DestroyByTime : public engine::Behaviour {
  public:
    static void describe(engine::Describe<DestroyByTime>& d);

    float lifeTime = 0.0f;   // seconds of game time, default 0
    float startTime = 0.0f;  // game time when last enabled

    void OnEnable() override;
    void Update() override;
};

}  // namespace game
