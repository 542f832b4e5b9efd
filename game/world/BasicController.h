#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// A keyboard mover for trying things out: one unit per frame along a world axis per key held
// (W/S along z, A/D along x, Q/E along y).
class BasicController : public engine::Behaviour {
  public:
    void Update() override;
};

}  // namespace game
