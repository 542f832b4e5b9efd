#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Every scene carries one, so the ad service exists whichever scene the game starts in.
class AdsBootstrap : public engine::Behaviour {
  public:
    void Awake() override;
};

}  // namespace game
