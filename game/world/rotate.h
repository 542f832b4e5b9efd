#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace game {

// Spins its object by `vector` every frame, so the spin follows the frame rate.
class rotate : public engine::Behaviour {
  public:
    static void describe(engine::Describe<rotate>& d);

    engine::Vector3 vector;  // degrees per frame about the object's own x, y and z, default none

    void Update() override;
};

}  // namespace game
