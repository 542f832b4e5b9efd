/*
 * Update counts frames, and a repeating call to UpdateFPS, set up in Start, shows the count and
 * starts it again from zero.
 */
#include "game/world/FPS.h"

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr int kUncappedFrameRate = 1000;
constexpr int kChoppyBelow = 30;
constexpr int kSmoothAbove = 50;

}  // namespace

void FPS::describe(engine::Describe<FPS>& d) {
    d.field("UpdateInterval", &FPS::UpdateInterval).method("UpdateFPS", &FPS::UpdateFPS);
}

void FPS::Start() {
    // A high target keeps the frame cap from hiding what the machine can reach.
    engine::Application::SetTargetFrameRate(kUncappedFrameRate);
    text = GetComponent<engine::Text>();
    InvokeRepeating("UpdateFPS", UpdateInterval, UpdateInterval);
}

void FPS::Update() { ++frames; }

void FPS::UpdateFPS() {
    engine::Text& label = *text;
    // Both limits belong to yellow: 29 is red, 30 and 50 are yellow, 51 is green.
    if (frames < kChoppyBelow)
        label.color = engine::Color::red();
    else if (frames <= kSmoothAbove)
        label.color = engine::Color::yellow();
    else
        label.color = engine::Color::green();
    label.text = "FPS: " + std::to_string(frames);
    frames = 0;
}

}  // namespace game
