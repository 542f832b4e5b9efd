#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Spins its object by one degree about its own z axis every frame, so faster at higher frame rates.
class rotatePlayerScripr : public engine::Behaviour {
  public:
    void Update() override;
};

}  // namespace game
