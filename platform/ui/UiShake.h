#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

namespace engine {

// Shakes its UI element from side to side for a moment when a UI event calls Shake by name: a
// locked button saying no. It runs on unscaled time, so it shakes on a paused screen too, and it
// always comes back to where it was.
class UiShake : public Behaviour {
  public:
    float amplitude = 10.0f;  // widest swing, canvas units, default 10
    float duration = 0.35f;   // seconds of unscaled time, default 0.35
    float frequency = 18.0f;  // swings a second, default 18

    static void describe(Describe<UiShake>& d);

    void Shake();
    bool shaking() const { return left_ > 0.0f; }

    void Update() override;
    void OnDisable() override;

  private:
    void settle();

    float left_ = 0.0f;
    Vector2 rest_;
};

}  // namespace engine
