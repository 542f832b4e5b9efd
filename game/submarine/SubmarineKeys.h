#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class LeakController;
class PrecisionController;
class SubmarineController;
class Weapons;

// Keyboard and mouse for the submarine, through the same handlers as its touch buttons: arrows or
// A/D and the mouse steer, Space or the left button fire, Tab switches weapon, the right button
// holds the zoom, R held repairs (as a finger held in the repair area). The throttle reads W/S itself.
class SubmarineKeys : public engine::Behaviour {
  public:
    static void describe(engine::Describe<SubmarineKeys>& d);

    engine::Ref<SubmarineController> controller;  // default none
    engine::Ref<Weapons> weapons;                 // default none
    engine::Ref<LeakController> leaks;            // default none
    engine::Ref<PrecisionController> precision;   // default none
    float mouseDeadZone = 0.05f;  // "Mouse X"/"Mouse Y" below this steer nothing, default 0.05
    bool captureMouse = true;     // the mouse steers while captured (Alt frees it), default true

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    int heldHorizontal_ = 0;
    int heldVertical_ = 0;
};

}  // namespace game
