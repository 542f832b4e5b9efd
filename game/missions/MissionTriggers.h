#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The shooting area: the player walking in finds the targets up, the footsteps gone and the gate gone.
class ShootingboardActive : public engine::Behaviour {
  public:
    static void describe(engine::Describe<ShootingboardActive>& d);

    engine::Ref<engine::GameObject> Shootingobject;  // the shooting targets, default none
    engine::Ref<engine::GameObject> FootStep;        // the footstep trail, default none

    void OnTriggerEnter(engine::Collider& other) override;
};

// Opens a door for the player: its animator starts and stays on.
class DoorManager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<DoorManager>& d);

    engine::Ref<engine::Animator> anim;  // the door's animator, default none

    void OnTriggerEnter(engine::Collider& other) override;
};

// The final destination of a level: every time the player walks in it counts one toward the level's
// target.
class Finaldestination : public engine::Behaviour {
  public:
    static void describe(engine::Describe<Finaldestination>&) {}

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
