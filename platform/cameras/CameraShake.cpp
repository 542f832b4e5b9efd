/*
 * Computes a camera shake's picture offset purely from the time since it began. Shake() just
 * records the start, and offset() works out the rest at each call, so there is no per-frame
 * update.
 */
#include "platform/cameras/CameraShake.h"
#include "platform/core/Describe.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace engine {

void CameraShake::describe(Describe<CameraShake>& d) {
    d.field("magnitude", &CameraShake::magnitude)
        .field("duration", &CameraShake::duration)
        .field("frequency", &CameraShake::frequency)
        .method("Shake", &CameraShake::Shake)
        .method("Stop", &CameraShake::Stop);
}

void CameraShake::Shake() {
    startNs_ = Engine::current().clock().timeNs();
    shaking_ = true;
}

float CameraShake::elapsed() const { return Clock::toSeconds(Engine::current().clock().timeNs() - startNs_); }

// shaking_ stays true after the time runs out, so the elapsed test ends the shake. Requiring a
// positive duration also keeps offset() from dividing by zero.
bool CameraShake::isShaking() const { return shaking_ && duration > 0.0f && elapsed() < duration; }

Vector2 CameraShake::offset() const {
    if (!isActiveAndEnabled() || !isShaking()) return Vector2::zero();
    const float t = elapsed();
    const float fade = 1.0f - t / duration;
    // Two unrelated sine waves instead of random numbers: the game's random sequence stays the same
    // whether or not the camera shakes.
    const float phase = 2.0f * Mathf::PI * frequency * t;
    const Vector2 wobble{std::sin(phase + 0.3f), std::sin(phase * 1.37f + 1.1f)};
    // Squaring makes the fade quick at first: halfway through, a magnitude of 0.02 allows at most
    // 0.005 per axis.
    return wobble * (magnitude * fade * fade);
}

}  // namespace engine
