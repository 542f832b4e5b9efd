#include "app/view/FramePacer.h"

namespace app {

void FramePacer::setVsync(bool accepted) {
    vsyncAccepted_ = accepted;
    probed_ = 0;
}

void FramePacer::setDisplayRate(int hertz) {
    displayHertz_ = hertz > 0 ? hertz : 60;
    displayPeriod_ = 1.0 / displayHertz_;
}

int FramePacer::rate(int gameTarget) const {
    if (gameTarget > 0) return gameTarget;
    if (capFps_ >= 0) return capFps_;
    return vsyncPaces() ? 0 : displayHertz_;
}

void FramePacer::watchVsync(Clock::time_point frameStart) {
    // Watched for as long as vsync paces: a driver may stop waiting later, e.g. for a hidden window.
    if (!vsyncPaces()) return;
    if (probed_ == 0) probeStart_ = frameStart;
    if (probed_ < kProbeFrames) {
        ++probed_;
        return;
    }
    const double mean = std::chrono::duration<double>(frameStart - probeStart_).count() / kProbeFrames;
    vsyncIgnored_ = mean < displayPeriod_ * kIgnoredVsyncShare;
    probeStart_ = frameStart;
    probed_ = 1;
}

FramePacer::Clock::time_point FramePacer::nextFrameAt(Clock::time_point frameStart, int gameTarget) {
    // Only frames the display alone paced say anything about vsync.
    if (gameTarget <= 0 && capFps_ < 0) watchVsync(frameStart);
    const int fps = rate(gameTarget);
    if (fps <= 0) {
        haveSlot_ = false;
        return frameStart;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (!haveSlot_ || frameStart - lastSlot_ > period) lastSlot_ = frameStart;
    lastSlot_ += period;
    haveSlot_ = true;
    return lastSlot_;
}

}  // namespace app
