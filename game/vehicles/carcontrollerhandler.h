#pragma once

#include <vector>

#include "game/vehicles/CarSmoothFollow.h"
#include "game/vehicles/Steering_Script.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Vehicle;
}  // namespace engine

namespace game {

// The car's controls: the touch wheel and the race, reverse and boost buttons, with the keyboard
// standing in for them on desktop. They publish a steering and a race value for the car's vehicle
// physics; boost also widens the follow camera and lights the boost effects.
class carcontrollerhandler : public engine::Behaviour {
  public:
    static float raceval;   // race value: 1 forward, -1 reverse, 0 released, default 0
    static float steerval;  // steering value, -1 full left to +1 full right, default 0

    static void describe(engine::Describe<carcontrollerhandler>& d);

    engine::Ref<Steering_Script> sc;                         // the touch wheel, default none
    std::vector<engine::Ref<engine::GameObject>> particles;  // boost effects; 0 and 1 are used, default none
    engine::Ref<engine::GameObject> Cameraa;                 // the camera with the motion blur, default none
    engine::Ref<CarSmoothFollow> smflw;                      // the car's follow camera, default none
    engine::Ref<engine::GameObject> car;  // the player's car with its vehicle, default none

    // Pedals: 1 presses, 0 releases, anything else changes nothing. They share the race value, so
    // releasing either one stops the drive.
    void racebtn(int i);
    void reversebtn(int j);
    // The boost button pressed and released.
    void NoseDown();
    void NoseUp();

    void Update() override;
    void FixedUpdate() override;

  private:
    engine::Vehicle& vehicle() const;
    void readKeys();
    void boostEffects(bool on);
    void followCamera(float distance, float height);
};

}  // namespace game
