#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

int64_t Clock::toNanos(double seconds) { return static_cast<int64_t>(std::llround(seconds * kNanos)); }

int Clock::beginFrame(double dtSeconds) {
    int64_t dt = std::clamp<int64_t>(toNanos(dtSeconds), 0, maximumDeltaNs_);
    ++frameCount_;
    unscaledDeltaNs_ = dt;
    unscaledTimeNs_ += dt;
    deltaNs_ = static_cast<int64_t>(std::llround(static_cast<double>(dt) * timeScale_));
    timeNs_ += deltaNs_;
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
