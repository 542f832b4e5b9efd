#pragma once

#include "game/flight/FlightSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// The jet form's pilot in the story levels: every frame it feeds the flight model on its object
// from the keyboard and from the on-screen flight buttons. W and S (or the up and down buttons)
// push and pull the stick, W noses down; A and D (left and right) roll; Q and E yaw; Left Shift
// boosts while held.
class JetPilotInput : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<FlightSystem> flight;
};

}  // namespace game
