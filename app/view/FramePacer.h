#pragma once

#include <chrono>

namespace app {

// When the windowed loop may start its next frame. By default the display paces the frames while
// vsync works; when the driver refuses vsync, or accepts it and then swaps at once (virtual displays
// do), frames would follow each other as fast as the CPU allows, so the pacer holds them to the
// display's refresh rate instead. A rate the player chose (--fps) paces the frames itself, and a
// frame rate the game asks for wins over everything.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // Frames this far under the display's period, on average, mean the swap does not wait.
    static constexpr double kIgnoredVsyncShare = 0.8;
    // Frames watched, window after window, to decide whether a vsync the driver accepted really waits.
    static constexpr int kProbeFrames = 30;

    static constexpr int kFollowDisplay = -1;

    // capFps: kFollowDisplay (below 0) holds to the display's refresh when vsync does not pace;
    // above 0, the rate held to whatever the display does; 0 means no cap.
    explicit FramePacer(int capFps = kFollowDisplay) : capFps_(capFps) {}

    // Whether the driver took the swap interval; false means no pacing from the display at all.
    void setVsync(bool accepted);
    // The display's refresh rate in hertz; 0 or less when unknown (taken as 60).
    void setDisplayRate(int hertz);

    // Frames per second the loop holds itself to: gameTarget when above 0, else a chosen cap, else
    // the display's refresh while vsync does not pace; 0 means no wait.
    int rate(int gameTarget) const;
    // The time the frame that started at frameStart may be followed by the next one. Each frame's
    // slot follows the previous slot, so sleeping late does not drift the rate; a loop that fell
    // more than a frame behind starts afresh rather than rushing frames to catch up.
    Clock::time_point nextFrameAt(Clock::time_point frameStart, int gameTarget);

    bool vsyncPaces() const { return vsyncAccepted_ && !vsyncIgnored_; }

  private:
    void watchVsync(Clock::time_point frameStart);

    int capFps_;
    bool vsyncAccepted_ = true;
    bool vsyncIgnored_ = false;
    double displayPeriod_ = 1.0 / 60.0;  // seconds
    int displayHertz_ = 60;
    int probed_ = 0;
    Clock::time_point probeStart_;
    Clock::time_point lastSlot_;
    bool haveSlot_ = false;
};

}  // namespace app
