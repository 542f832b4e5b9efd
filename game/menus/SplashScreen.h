#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The intro card: moves on to the main menu after a few seconds, or at once on a tap. While the ad
// service's privacy question is up it waits, so the menu's own consent panel never comes up under it.
class SplashScreen : public engine::Behaviour {
  public:
    static void describe(engine::Describe<SplashScreen>& d);

    float delay = 3.0f;  // seconds before the main menu comes up by itself, default 3

    void Start() override;
    void Update() override;
    void Continue();

  private:
    // A tap during the wait must not queue a second load.
    bool leaving_ = false;
    bool waitingForPrivacy_ = false;
};

}  // namespace game
