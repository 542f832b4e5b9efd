#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Keeps the navigation agent on its object switched on, every frame.
class playerscript : public engine::Behaviour {
  public:
    void Update() override;
};

}  // namespace game
