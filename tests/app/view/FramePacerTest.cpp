#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/view/FramePacer.h"

namespace app::test {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr auto kSixtieth =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));

TEST(FramePacer, RateFollowsTheGameThenTheChosenCapThenTheDisplay) {
    struct Case {
        const char* what;
        bool vsyncAccepted;
        int cap;
        int gameTarget;
        int expected;
    };
    constexpr int kDisplay = FramePacer::kFollowDisplay;
    const Case cases[] = {
        {"vsync refused: the cap", false, 60, -1, 60},
        {"vsync refused, no cap: no wait", false, 0, -1, 0},
        {"vsync works: the display paces", true, kDisplay, -1, 0},
        {"vsync refused: the display's refresh", false, kDisplay, -1, 75},
        {"a chosen cap paces whatever the display does", true, 30, -1, 30},
        {"the game's rate under vsync", true, 60, 30, 30},
        {"the game's rate over the cap", false, 60, 120, 120},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.cap);
        pacer.setVsync(c.vsyncAccepted);
        pacer.setDisplayRate(75);
        EXPECT_EQ(pacer.rate(c.gameTarget), c.expected) << c.what;
    }
    EXPECT_EQ(FramePacer().rate(-1), 0) << "by default the display paces";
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

// Runs one whole watch of frames that each take `interval` from `t`, which it moves on, sleeping
// until the slot the pacer gives as the loop does; answers how long the last frame had to wait.
Clock::duration waitAfterProbe(FramePacer& pacer, Clock::time_point& t, Clock::duration interval,
                               int gameTarget = -1) {
    Clock::duration wait{};
    for (int i = 0; i <= FramePacer::kProbeFrames; ++i) {
        const Clock::time_point next = pacer.nextFrameAt(t, gameTarget);
        wait = next - t;
        t = std::max(t + interval, next);
    }
    return wait;
}

TEST(FramePacer, AVsyncThatDoesNotWaitIsFoundAndCapped) {
    Clock::time_point t{};
    FramePacer ignored;
    ignored.setDisplayRate(60);
    // Swaps return after 1 ms on a 60 Hz display: the accepted vsync waits for nothing.
    EXPECT_EQ(waitAfterProbe(ignored, t, milliseconds(1)), kSixtieth);
    EXPECT_FALSE(ignored.vsyncPaces());
    EXPECT_EQ(ignored.rate(-1), 60);

    FramePacer honoured;
    honoured.setDisplayRate(60);
    EXPECT_EQ(waitAfterProbe(honoured, t, microseconds(16'667)), Clock::duration::zero());
    EXPECT_TRUE(honoured.vsyncPaces());
    // The same display stops waiting later (a hidden window): the next watch finds it.
    EXPECT_EQ(waitAfterProbe(honoured, t, milliseconds(1)), kSixtieth);
    EXPECT_FALSE(honoured.vsyncPaces());

    // A 144 Hz display swapping every 7 ms is vsync at work, not a missing wait.
    FramePacer fast;
    fast.setDisplayRate(144);
    EXPECT_EQ(waitAfterProbe(fast, t, milliseconds(7)), Clock::duration::zero());

    // Frames the game paced itself say nothing about the display.
    FramePacer gamePaced;
    gamePaced.setDisplayRate(60);
    waitAfterProbe(gamePaced, t, milliseconds(1), 500);
    EXPECT_TRUE(gamePaced.vsyncPaces());
}

}  // namespace
}  // namespace app::test
