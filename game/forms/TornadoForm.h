#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class ThirdPersonCamera;
class ThirdPersonController;
}  // namespace engine

namespace game {

// The tornado form: the object tagged "Tornado" that its gate puts in play. Shown, it rises where the
// robot stands and takes the robot's controls and view; once its rigid body is made kinematic (the
// robot gate stops it) it hands them back, the robot stands where it stopped and the tornado goes.
// Hidden in any other way, it hands them back too.
class TornadoForm : public engine::Behaviour {
  public:
    static void describe(engine::Describe<TornadoForm>& d);

    engine::Ref<engine::ThirdPersonController> robot;  // the robot's controller, default none
    engine::Ref<engine::ThirdPersonCamera> view;       // the view that follows the player, default none
    engine::Ref<engine::GameObject> buttons;  // transform buttons, shown again on hand-back, default none

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    void handBack();
    bool inPlay_ = false;
};

}  // namespace game
