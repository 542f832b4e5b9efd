#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// A straight-running torpedo: inert until launched, then it runs along its nose, tells what it
// strikes with "OnTorpedoHit" and goes, or goes when its run time is out.
class TorpedoBehaviour : public engine::Behaviour {
  public:
    static void describe(engine::Describe<TorpedoBehaviour>& d);

    float lifetime = 10.0f;    // seconds of run left, default 10
    float speed = 100.0f;      // units per second, default 100
    bool isActivated = false;  // (working)

    void ActivateTorpedo();

    void Update() override;
};

}  // namespace game
