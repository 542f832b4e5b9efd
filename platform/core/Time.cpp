/*
 * Turns real frame lengths into scaled game time and a count of due fixed steps, all in integer
 * nanoseconds. beginFrame advances the frame times and returns that count; each beginFixedStep
 * moves fixed time on by one step and switches timeNs and deltaNs to the fixed values until
 * endFixedSteps. The Time functions read and set the current engine's Clock in float seconds.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

int64_t Clock::toNanos(double seconds) {
    // About 30 years either way: an "infinite" delay must not overflow when added to the clock.
    constexpr double kLimit = 1e9;
    // Clamping does not remove a NaN, and llround has no meaningful result for one.
    if (std::isnan(seconds)) return 0;
    return static_cast<int64_t>(std::llround(std::clamp(seconds, -kLimit, kLimit) * kNanos));
}

int64_t Clock::fromFloatSeconds(float seconds) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, seconds);
    double decimal = seconds;
    std::from_chars(text, written.ptr, decimal);
    return toNanos(decimal);
}

int Clock::beginFrame(double dtSeconds) {
    int64_t dt = std::clamp<int64_t>(toNanos(dtSeconds), 0, maximumDeltaNs_);
    ++frameCount_;
    unscaledDeltaNs_ = dt;
    unscaledTimeNs_ += dt;
    deltaNs_ = static_cast<int64_t>(std::llround(static_cast<double>(dt) * timeScale_));
    timeNs_ += deltaNs_;
    // What is left under one step carries over: with 20 ms steps, a 50 ms frame gives 2 and leaves
    // 10 ms, so a 30 ms frame after it gives 2 more.
    accumulatorNs_ += deltaNs_;
    int steps = 0;
    while (accumulatorNs_ >= fixedDeltaNs_) {
        accumulatorNs_ -= fixedDeltaNs_;
        ++steps;
    }
    return steps;
}

void Clock::beginFixedStep() {
    inFixedStep_ = true;
    fixedTimeNs_ += fixedDeltaNs_;
}

// At least 1 ms: with a step of zero the loop in beginFrame would not end.
void Clock::setFixedDelta(double seconds) { fixedDeltaNs_ = std::max<int64_t>(toNanos(seconds), 1'000'000); }
void Clock::setMaximumDelta(double seconds) {
    maximumDeltaNs_ = std::max<int64_t>(toNanos(seconds), 1'000'000);
}

namespace {
Clock& clock() { return Engine::current().clock(); }
}  // namespace

float Time::time() { return Clock::toSeconds(clock().timeNs()); }
float Time::deltaTime() { return Clock::toSeconds(clock().deltaNs()); }
float Time::unscaledTime() { return Clock::toSeconds(clock().unscaledTimeNs()); }
float Time::unscaledDeltaTime() { return Clock::toSeconds(clock().unscaledDeltaNs()); }
float Time::fixedDeltaTime() { return Clock::toSeconds(clock().fixedDeltaNs()); }
float Time::fixedTime() { return Clock::toSeconds(clock().fixedTimeNs()); }
float Time::timeScale() { return clock().timeScale(); }
int Time::frameCount() { return clock().frameCount(); }
float Time::maximumDeltaTime() { return Clock::toSeconds(clock().maximumDeltaNs()); }
void Time::SetTimeScale(float scale) { clock().setTimeScale(scale); }
void Time::SetFixedDeltaTime(float seconds) { clock().setFixedDelta(seconds); }
void Time::SetMaximumDeltaTime(float seconds) { clock().setMaximumDelta(seconds); }

}  // namespace engine
