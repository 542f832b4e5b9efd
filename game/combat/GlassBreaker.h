#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace game {

class BreakGlass;

// A moving body that breaks glass panes it runs into; it goes on through them, slowed down.
class GlassBreaker : public engine::Behaviour {
  public:
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Vector3 lastVelocity() const { return vel; }
    const engine::Ref<BreakGlass>& lastPane() const { return g; }

  private:
    engine::Vector3 vel;        // its velocity as the last physics step began
    engine::Ref<BreakGlass> g;  // the last pane it hit
};

}  // namespace game
