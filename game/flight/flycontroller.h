#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The on-screen flight buttons. Each flag is true while its button is held; the jet's pilot input
// reads the four direction flags as a stick. The second up and down buttons also switch the
// helicopter camera's effects.
class flycontroller : public engine::Behaviour {
  public:
    static bool up;     // default false
    static bool down;   // default false
    static bool left;   // default false
    static bool right;  // default false
    static bool up1;    // default false
    static bool down1;  // default false

    static void describe(engine::Describe<flycontroller>& d);

    // A camera with a motion blur and at least one child, default none.
    engine::Ref<engine::GameObject> hellicopCam;

    // Press with 1, release with 0; any other value changes nothing.
    void upbtn(int i);
    void downbtn(int i);
    void leftbtn(int i);
    void rightbtn(int i);
    void upbtn1(int i);
    void downbtn1(int i);

  private:
    void helicopterEffects(bool on);
};

}  // namespace game
