#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace game {

// One push and one twist of its object's rigid body when it starts, each optionally drawn at random
// within the set size.
class AddForce : public engine::Behaviour {
  public:
    static void describe(engine::Describe<AddForce>& d);

    engine::Vector3 Force;        // force for one physics step, newtons, default zero
    bool RandomForce = false;     // draw each component between minus and plus its size, default false
    engine::Vector3 TurqueForce;  // torque for one physics step, newton metres, default zero
    bool RandomTurque = false;    // draw each component the same way, default false

    void Start() override;
};

}  // namespace game
