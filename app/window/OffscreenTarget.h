#pragma once

namespace app {

// Stands in for the window's framebuffer on the display-less driver, whose EGL surface keeps
// its first size and has no back buffer: a colour + depth/stencil framebuffer that follows the
// window size. Needs a current GL context for its whole life.
class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Reallocates storage (contents are lost) when the size differs, and binds the target.
    void resize(int width, int height);
    void bind() const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void allocate();

    unsigned int framebuffer_ = 0;
    unsigned int colour_ = 0;
    unsigned int depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace app
