#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// An enemy caught by the tornado: 10 s after the tornado first reaches it, it stops fighting, counts
// as a kill and goes 1 s later. The transform button is held unpressable meanwhile.
class pullobject : public engine::Behaviour {
  public:
    static void describe(engine::Describe<pullobject>& d);

    engine::Ref<engine::GameObject> transformbtn;  // the transform button held meanwhile, default none
    bool isonce = false;                           // the count step is running

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // 10 s in the tornado, then the count; the first of several running routines stops the rest.
    engine::Routine Death();
    // Frees the transform button and removes the enemy.
    void delay();

  private:
    void setButton(bool usable);
    void stopFighting();
};

}  // namespace game
