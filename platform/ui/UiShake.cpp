/*
 * Moves a UI element sideways along a sine wave that fades out, then puts it back. Shake notes the
 * resting position and starts a countdown, Update runs it down and writes the offset, and settle
 * restores the position when time runs out or the component is disabled mid-shake.
 */
#include "platform/ui/UiShake.h"

#include <cmath>

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

RectTransform& rectOf(Behaviour& self) { return *Ref<RectTransform>(self.GetComponent<RectTransform>()); }

}  // namespace

void UiShake::describe(Describe<UiShake>& d) {
    d.field("amplitude", &UiShake::amplitude)
        .field("duration", &UiShake::duration)
        .field("frequency", &UiShake::frequency)
        .method("Shake", &UiShake::Shake);
}

void UiShake::Shake() {
    RectTransform& rect = rectOf(*this);
    if (!shaking()) rest_ = rect.anchoredPosition;  // a shake while shaking starts over from rest
    // A zero duration leaves shaking() false, so nothing moves.
    left_ = duration;
}

void UiShake::Update() {
    if (!shaking()) return;
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0.0f) return settle();
    const float elapsed = duration - left_;
    // Falls from 1 to 0: with 0.175 of 0.35 seconds left, swings stay within half the amplitude.
    const float fade = left_ / duration;
    const float swing = amplitude * fade * std::sin(2.0f * 3.14159265f * frequency * elapsed);
    rectOf(*this).anchoredPosition = {rest_.x + swing, rest_.y};
}

void UiShake::OnDisable() {
    if (shaking()) settle();
}

void UiShake::settle() {
    left_ = 0.0f;
    rectOf(*this).anchoredPosition = rest_;
}

}  // namespace engine
