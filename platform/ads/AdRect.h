#pragma once

namespace engine {

// A rectangle on screen in pixels, from the top-left corner, y pointing down.
struct AdRect {
    int x = 0;       // left edge, pixels, default 0
    int y = 0;       // top edge, pixels, default 0
    int width = 0;   // pixels, default 0
    int height = 0;  // pixels, default 0

    friend bool operator==(const AdRect&, const AdRect&) = default;
};

}  // namespace engine
