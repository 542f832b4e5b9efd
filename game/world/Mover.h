#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

// Launches its rigid body along the object's forward direction at `speed` once; physics carries it.
class Mover : public engine::Behaviour {
  public:
    static void describe(engine::Describe<Mover>& d);

    float speed = 0.0f;                    // units per second, default 0
    engine::Ref<engine::Rigidbody> rBody;  // the object's rigid body, found at start

    void Start() override;
};

}  // namespace game
