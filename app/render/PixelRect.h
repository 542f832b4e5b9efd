#pragma once

namespace app {

// A rectangle of framebuffer pixels, origin bottom-left as GL counts them.
struct PixelRect {
    int x = 0;       // pixels from the left, default 0
    int y = 0;       // pixels from the bottom, default 0
    int width = 0;   // pixels, default 0
    int height = 0;  // pixels, default 0

    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace app
