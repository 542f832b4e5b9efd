/*
 * Integrates the raise and lower inputs into a lever position and publishes it every frame as an
 * input axis. The button handlers only set flags; Update merges them with the keys, moves the
 * value, then refreshes the axis and the optional display from that same value.
 */
#include "game/submarine/SubmarineThrottle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Describe.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void SubmarineThrottle::describe(engine::Describe<SubmarineThrottle>& d) {
    d.field("value", &SubmarineThrottle::value)
        .field("minValue", &SubmarineThrottle::minValue)
        .field("changeRate", &SubmarineThrottle::changeRate)
        .field("fillImage", &SubmarineThrottle::fillImage)
        .field("label", &SubmarineThrottle::label);
    d.method("BeginRaise", &SubmarineThrottle::BeginRaise)
        .method("EndRaise", &SubmarineThrottle::EndRaise)
        .method("BeginLower", &SubmarineThrottle::BeginLower)
        .method("EndLower", &SubmarineThrottle::EndLower);
}

void SubmarineThrottle::BeginRaise() { raising_ = true; }
void SubmarineThrottle::EndRaise() { raising_ = false; }
void SubmarineThrottle::BeginLower() { lowering_ = true; }
void SubmarineThrottle::EndLower() { lowering_ = false; }

void SubmarineThrottle::Update() {
    using engine::Input;
    using engine::KeyCode;
    const bool up = raising_ || Input::GetKey(KeyCode::W);
    const bool down = lowering_ || Input::GetKey(KeyCode::S);
    // Opposite inputs cancel to 0, so the lever holds still while both are pressed.
    const float direction = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
    // Scaling by frame time keeps the speed independent of frame rate: at 0.8 per second, the way
    // from -0.5 to 1 takes 1.875 seconds.
    value = std::clamp(value + direction * changeRate * engine::Time::deltaTime(), minValue, 1.0f);
    engine::Engine::current().system<engine::InputSystem>().supplyAxis(this, "Throttle", value);
    // Maps minValue..1 onto 0..1, so minValue must stay below 1. With -0.5, a throttle of 0 fills
    // a third of the lever (0.5 / 1.5).
    if (fillImage) fillImage->SetFillAmount((value - minValue) / (1.0f - minValue));
    if (label) label->text = std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%";
}

void SubmarineThrottle::OnDisable() {
    // Releasing withdraws the axis supplied under this object, while value itself is kept for the
    // next enable.
    if (auto* input = engine::Engine::current().findSystem<engine::InputSystem>()) input->releaseAxes(this);
}

}  // namespace game
