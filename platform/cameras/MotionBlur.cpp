/*
 * Holds the blur amount to 0..1 both when the setter stores it and when it is read, since content
 * can write the described field directly.
 */
#include "platform/cameras/MotionBlur.h"
#include "platform/core/Describe.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

namespace {
// NaN reads as 0, no blur.
float inRange(float amount) { return std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }
}  // namespace

void MotionBlur::describe(Describe<MotionBlur>& d) {
    d.field("blurAmount", &MotionBlur::blurAmount_).method("SetBlurAmount", &MotionBlur::SetBlurAmount);
}

float MotionBlur::blurAmount() const { return inRange(blurAmount_); }
void MotionBlur::SetBlurAmount(float amount) { blurAmount_ = inRange(amount); }

}  // namespace engine
