#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

// Smears fast motion on its object's camera by keeping part of the previous image. Drawn only while
// enabled; the renderer reads the amount through the render scene.
class MotionBlur : public Behaviour {
  public:
    static void describe(Describe<MotionBlur>& d);

    // Share of the previous image kept, 0 (none) to 1 (strongest); anything outside reads clamped.
    float blurAmount() const;
    void SetBlurAmount(float amount);

  private:
    float blurAmount_ = 0.8f;  // 0..1, default 0.8; content may write any number here
};

}  // namespace engine
