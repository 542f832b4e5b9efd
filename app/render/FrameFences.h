#pragma once

#include <cstddef>
#include <vector>

typedef struct __GLsync* GLsync;

namespace app {

// Bounds how many frames the GL driver may hold queued: each submitted frame is fenced, and before
// the next one is drawn the loop waits for the frame framesInFlight back to finish. Without it a
// driver that never blocks on swap keeps accepting frames and its queue (and memory) grows without
// end. Needs the GL context current on the calling thread for its whole life.
class FrameFences {
  public:
    explicit FrameFences(int framesInFlight = 2);
    ~FrameFences();
    FrameFences(const FrameFences&) = delete;
    FrameFences& operator=(const FrameFences&) = delete;

    // Before drawing a frame: blocks until the frame framesInFlight submissions back has finished.
    void waitForSlot();
    // After submitting a frame (its swap): fences everything issued so far.
    void fenceFrame();
    // Fenced frames the GPU has not been seen to finish yet.
    int pending() const;
    int framesInFlight() const { return static_cast<int>(ring_.size()); }

  private:
    std::vector<GLsync> ring_;
    std::size_t next_ = 0;  // the slot the next frame's fence goes in: the oldest one
};

}  // namespace app
