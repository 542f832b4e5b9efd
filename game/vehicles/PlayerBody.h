#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace game {

// What the player's car and jet bodies share: health taken away in fixed steps by each hit, a bar
// that falls with it, and the wreck when it is used up. Each body class gives its own steps and its
// own class-wide pedal flag.
class PlayerBody : public engine::Behaviour {
  public:
    static void describe(engine::Describe<PlayerBody>& d);

    engine::Ref<engine::Image> carhealthbar;  // health bar, its fill lowered by each hit, default none

    float PlayerHealth = 100.0f;  // 100 when made and again before the first frame
    bool IsDead = false;          // destroyed; never cleared

    // One hit: a step of health and bar, or, once the health is down to 1 or less, the wreck.
    void ChangeHealth();
    // The race pedal pressed and released: engine pitch and the pedal flag.
    void OnRace();
    void OnStop();

    void Start() override;

  protected:
    PlayerBody(float healthStep, float fillStep, bool& pedalFlag)
        : healthStep_(healthStep), fillStep_(fillStep), pedalFlag_(pedalFlag) {}

  private:
    void wreck();

    float healthStep_;
    float fillStep_;
    bool& pedalFlag_;
};

}  // namespace game
