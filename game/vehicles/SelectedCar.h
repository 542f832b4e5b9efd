#pragma once

#include <vector>

#include "game/vehicles/CarSmoothFollow.h"
#include "game/vehicles/carcontrollerhandler.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The level holds one car per robot but one car camera and one set of car controls: this points the
// camera and the controls at the car of the robot chosen in the garage ("SelectedPlayer"), at Awake,
// before either of them starts. Enemies that chase the car aim at one mark, which rides on that car.
class SelectedCar : public engine::Behaviour {
  public:
    static void describe(engine::Describe<SelectedCar>& d);

    std::vector<engine::Ref<engine::GameObject>> Cars;  // one per robot, in garage order, default none
    engine::Ref<CarSmoothFollow> follow;                // the car camera's follow, default none
    engine::Ref<carcontrollerhandler> controls;         // the car controls, default none
    engine::Ref<engine::GameObject> mark;               // empty object put on the chosen car, optional

    void Awake() override;
};

}  // namespace game
