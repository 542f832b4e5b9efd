/*
 * Checks the engine clock: scaled and unscaled time, the cap on a frame's delta, and the number
 * and timing of fixed steps. Tests advance the engine by explicit frame lengths and read the
 * static Time values afterwards. ClockReader records what those values are during the callbacks,
 * since they differ between FixedUpdate and Update and cannot be seen from outside once the frame
 * is over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

using engine::Behaviour;
using engine::Time;

namespace {

// Records what the clock says inside each kind of callback.
class ClockReader : public Behaviour {
  public:
    void FixedUpdate() override {
        ++fixedSteps;
        // During a fixed step the clock answers with the step's own delta and time, not with those
        // of the frame.
        fixedDeltas.push_back(Time::deltaTime());
        fixedTimes.push_back(Time::time());
    }
    void Update() override { updateDeltas.push_back(Time::deltaTime()); }

    int fixedSteps = 0;
    std::vector<float> fixedDeltas, fixedTimes, updateDeltas;
};

class TimeTest : public testing_support::EngineTest {};

TEST_F(TimeTest, StartsAtZeroWithTheDefaults) {
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_GT(Time::maximumDeltaTime(), 0.1f);
}

TEST_F(TimeTest, ScaledAndUnscaledClocksAdvancePerFrame) {
    struct Case {
        float scale;
        float delta;
        float time;
    };
    // Ten frames of 0.05 s: at scale 0.5 each adds 0.025 s, giving 0.25 s scaled against 0.5 s
    // unscaled.
    for (const Case& c : {Case{1.0f, 0.05f, 0.5f}, Case{0.5f, 0.025f, 0.25f}, Case{0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.scale);
        engine::Engine fresh;
        Time::SetTimeScale(c.scale);
        for (int i = 0; i < 10; ++i) fresh.step(0.05);
        EXPECT_EQ(Time::frameCount(), 10);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta);
        EXPECT_FLOAT_EQ(Time::time(), c.time);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
        EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    }
}

TEST_F(TimeTest, NegativeScaleIsTreatedAsZero) {
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    step(0.1);
    EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(TimeTest, OneFrameCountsAsAtMostTheMaximumDelta) {
    step(5.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    Time::SetMaximumDeltaTime(0.1f);
    step(1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    step(0.05);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f) << "a short frame is not stretched";
}

TEST_F(TimeTest, FiftyFixedStepsPerSecondAtScaleOneAndNoneAtZero) {
    struct Case {
        float scale;
        double frameDt;
        int expected;
    };
    // Scaled time divided by the 0.02 s step gives the count, so 1 s at scale 2 makes 100. A 0.1 s
    // frame runs 5 steps and is not clipped, because the default maximum delta is larger.
    for (const Case& c : {Case{1.0f, 0.02, 50}, Case{1.0f, 1.0 / 60.0, 50}, Case{1.0f, 0.1, 50},
                          Case{2.0f, 0.02, 100}, Case{0.0f, 0.02, 0}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " dt " << c.frameDt);
        engine::Engine fresh;
        auto& reader = engine::GameObject::Create("clock").AddComponent<ClockReader>();
        Time::SetTimeScale(c.scale);
        fresh.runFor(1.0, c.frameDt);
        EXPECT_EQ(reader.fixedSteps, c.expected);
    }
}

TEST_F(TimeTest, InsideFixedUpdateTimeIsThatOfTheFixedStep) {
    auto& reader = make("clock").AddComponent<ClockReader>();
    step(0.05);  // two fixed steps, 10 ms left over
    ASSERT_EQ(reader.fixedSteps, 2);
    EXPECT_FLOAT_EQ(reader.fixedDeltas[0], 0.02f);
    EXPECT_FLOAT_EQ(reader.fixedDeltas[1], 0.02f);
    EXPECT_FLOAT_EQ(reader.fixedTimes[0], 0.02f);
    EXPECT_FLOAT_EQ(reader.fixedTimes[1], 0.04f);
    ASSERT_EQ(reader.updateDeltas.size(), 1u);
    EXPECT_FLOAT_EQ(reader.updateDeltas[0], 0.05f) << "Update sees the frame's delta again";
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    // 10 ms left over plus 10 ms make up one more 20 ms step.
    step(0.01);
    EXPECT_EQ(reader.fixedSteps, 3) << "the remainder carries over";
}

TEST_F(TimeTest, RunForLandsExactlyOnTheTime) {
    runFor(2.0, 0.02);
    EXPECT_EQ(Time::frameCount(), 100);
    EXPECT_EQ(engine().clock().timeNs(), 2'000'000'000);
    // Three frames of 0.3 s reach only 0.9 s, so a fourth runs and the clock ends at 2.0 + 1.2 =
    // 3.2 s.
    runFor(1.0, 0.3);
    EXPECT_EQ(engine().clock().unscaledTimeNs(), 3'200'000'000) << "whole frames: stops at or after the time";
}

}  // namespace
