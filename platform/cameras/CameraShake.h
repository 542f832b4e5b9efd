#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

namespace engine {

// Shakes the picture of the cameras on its object and below it. The offset is applied on screen by
// the renderer, so aiming and screen conversions are not disturbed. It fades out over scaled time.
class CameraShake : public Behaviour {
  public:
    float magnitude = 0.02f;  // largest offset, fraction of the view height, default 0.02
    float duration = 0.5f;    // seconds of scaled time until still, default 0.5
    float frequency = 25.0f;  // shakes per second, default 25

    static void describe(Describe<CameraShake>& d);

    // Starts a shake at full strength (restarts one under way).
    void Shake();
    void Stop() { shaking_ = false; }
    bool isShaking() const;
    // Picture offset now, fractions of the view height (x right, y up); zero when still or disabled.
    Vector2 offset() const;

  private:
    float elapsed() const;
    int64_t startNs_ = 0;
    bool shaking_ = false;
};

}  // namespace engine
