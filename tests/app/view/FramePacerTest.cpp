#include <gtest/gtest.h>

#include <chrono>

#include "app/view/FramePacer.h"

namespace app::test {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr auto kSixtieth =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));

TEST(FramePacer, RateFollowsTheGameThenTheDisplayThenTheCap) {
    struct Case {
        const char* what;
        bool vsyncAccepted;
        int cap;
        int gameTarget;
        int expected;
    };
    const Case cases[] = {
        {"vsync refused: the cap", false, 60, -1, 60},
        {"vsync refused, no cap: no wait", false, 0, -1, 0},
        {"vsync works: the display paces", true, 60, -1, 0},
        {"the game's rate under vsync", true, 60, 30, 30},
        {"the game's rate over the cap", false, 60, 120, 120},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.cap);
        pacer.setVsync(c.vsyncAccepted);
        EXPECT_EQ(pacer.rate(c.gameTarget), c.expected) << c.what;
    }
}

TEST(FramePacer, SlotsKeepTheRateThroughLateWakeUpsAndRestartAfterAStall) {
    FramePacer pacer(60);
    pacer.setVsync(false);
    const Clock::time_point t0{};
    const Clock::time_point first = pacer.nextFrameAt(t0, -1);
    EXPECT_EQ(first, t0 + kSixtieth);
    // Woken 2 ms late: the next slot still follows the previous one, so the rate does not drift.
    const Clock::time_point second = pacer.nextFrameAt(first + milliseconds(2), -1);
    EXPECT_EQ(second, first + kSixtieth);
    // A frame that took 50 ms leaves the loop three frames behind: no burst to catch up.
    const Clock::time_point stalled = second + milliseconds(50);
    EXPECT_EQ(pacer.nextFrameAt(stalled, -1), stalled + kSixtieth);
    // No cap: the next frame may start at once.
    FramePacer uncapped(0);
    uncapped.setVsync(false);
    EXPECT_EQ(uncapped.nextFrameAt(t0 + milliseconds(5), -1), t0 + milliseconds(5));
}

// Feeds kProbeFrames + 1 frame starts spaced by `interval` and answers where the next one may start.
Clock::duration waitAfterProbe(FramePacer& pacer, Clock::duration interval, int gameTarget = -1) {
    Clock::time_point t{};
    Clock::time_point next{};
    for (int i = 0; i <= FramePacer::kProbeFrames; ++i, t += interval)
        next = pacer.nextFrameAt(t, gameTarget);
    return next - (t - interval);
}

TEST(FramePacer, AVsyncThatDoesNotWaitIsFoundAndCapped) {
    FramePacer ignored(60);
    ignored.setDisplayRate(60);
    // Swaps return after 1 ms on a 60 Hz display: the accepted vsync waits for nothing.
    EXPECT_EQ(waitAfterProbe(ignored, milliseconds(1)), kSixtieth);
    EXPECT_FALSE(ignored.vsyncPaces());
    EXPECT_EQ(ignored.rate(-1), 60);

    FramePacer honoured(60);
    honoured.setDisplayRate(60);
    EXPECT_EQ(waitAfterProbe(honoured, microseconds(16'667)), Clock::duration::zero());
    EXPECT_TRUE(honoured.vsyncPaces());

    // A 144 Hz display swapping every 7 ms is vsync at work, not a missing wait.
    FramePacer fast(60);
    fast.setDisplayRate(144);
    EXPECT_EQ(waitAfterProbe(fast, milliseconds(7)), Clock::duration::zero());

    // Frames the game paced itself say nothing about the display.
    FramePacer gamePaced(60);
    gamePaced.setDisplayRate(60);
    waitAfterProbe(gamePaced, milliseconds(1), 500);
    EXPECT_TRUE(gamePaced.vsyncPaces());
}

}  // namespace
}  // namespace app::test
