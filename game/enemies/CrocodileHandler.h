#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class TouchJoystick;
}  // namespace engine

namespace game {

// The crocodile the player drives: the joystick walks or runs it while the walk button is held, and
// three attack buttons play an attack with its effects and arm a hit that the mouth delivers.
class CrocodileHandler : public engine::Behaviour {
  public:
    // An attack of that kind is armed and waits for the mouth to touch a target; default false.
    static bool isbite;
    static bool isroundattack;
    static bool ismoveattack;

    static void describe(engine::Describe<CrocodileHandler>& d);

    engine::Ref<engine::Animator> animm;       // the crocodile's animator, default none
    engine::Ref<engine::GameObject> particl;   // the round attack's effect, default none
    engine::Ref<engine::GameObject> particl1;  // the move attack's effects, default none
    engine::Ref<engine::GameObject> particl2;
    engine::Ref<engine::TouchJoystick> Joy;  // the stick that drives the crocodile, default none
    bool isdown = false;                     // the walk button is held

    void Update() override;

    void onwalkbtndown();
    void onwalkbtnUp();
    void onattackbtclick();
    void onRoundbtclick();
    void onMattackbtclick();
    // The attack animations end; the armed hits stay until the mouth uses them.
    void delayforattackanim();
    void delayforattackanim1();
    void delayforMattackanim();
};

}  // namespace game
