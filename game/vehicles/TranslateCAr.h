#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Scenery traffic: drives straight ahead by a fixed step every frame, so its speed follows the
// frame rate.
class TranslateCAr : public engine::Behaviour {
  public:
    void Update() override;
};

}  // namespace game
