#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

// Holds the mouse captured for flying while MouseLocked is on and the behaviour enabled; the
// engine still frees it while time stands still or something on screen needs the pointer.
class MouseLock : public Behaviour {
  public:
    static void describe(Describe<MouseLock>& d);

    bool MouseLocked = true;  // want the mouse captured, default true

    void Update() override;
    void OnDisable() override;
};

}  // namespace engine
