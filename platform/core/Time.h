#pragma once

#include <cstdint>

namespace engine {

// The engine's clock, in whole nanoseconds so that sums of steps are exact and a test can land on
// "exactly 2 s later".
class Clock {
  public:
    static constexpr int64_t kNanos = 1'000'000'000;
    static int64_t toNanos(double seconds);
    // Delays given as float: 0.1f is 0.100000001 s, which would land a nanosecond after the frame at
    // 0.1 s. Reads the float as the shortest decimal that gives it back, so 0.1f is 100 ms exactly.
    static int64_t fromFloatSeconds(float seconds);
    static float toSeconds(int64_t nanos) { return static_cast<float>(static_cast<double>(nanos) / kNanos); }

    // Starts a frame that lasted dt real seconds; returns how many fixed steps are due.
    int beginFrame(double dtSeconds);
    void beginFixedStep();
    void endFixedSteps() { inFixedStep_ = false; }

    int64_t timeNs() const { return inFixedStep_ ? fixedTimeNs_ : timeNs_; }
    int64_t frameTimeNs() const { return timeNs_; }
    int64_t deltaNs() const { return inFixedStep_ ? fixedDeltaNs_ : deltaNs_; }
    int64_t unscaledTimeNs() const { return unscaledTimeNs_; }
    int64_t unscaledDeltaNs() const { return unscaledDeltaNs_; }
    int64_t fixedDeltaNs() const { return fixedDeltaNs_; }
    int64_t fixedTimeNs() const { return fixedTimeNs_; }
    int64_t maximumDeltaNs() const { return maximumDeltaNs_; }
    float timeScale() const { return timeScale_; }
    int frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    void setFixedDelta(double seconds);
    void setMaximumDelta(double seconds);

  private:
    int64_t timeNs_ = 0;
    int64_t deltaNs_ = 0;
    int64_t unscaledTimeNs_ = 0;
    int64_t unscaledDeltaNs_ = 0;
    int64_t fixedDeltaNs_ = 20'000'000;     // 0.02 s
    int64_t maximumDeltaNs_ = 333'333'333;  // a stalled frame counts as at most a third of a second
    int64_t fixedTimeNs_ = 0;
    int64_t accumulatorNs_ = 0;
    float timeScale_ = 1.0f;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
};

// The game's view of the current engine's clock. Inside FixedUpdate, time and deltaTime are those
// of the fixed step.
class Time {
  public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static int frameCount();
    static float maximumDeltaTime();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace engine
