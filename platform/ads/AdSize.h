#pragma once

namespace engine {

// The size of a banner. A smart banner spans the screen's width, and its height follows the
// screen's height.
struct AdSize {
    int width = 320;     // pixels, ignored for a smart banner, default 320
    int height = 50;     // pixels, ignored for a smart banner, default 50
    bool smart = false;  // span the screen, default false

    static AdSize banner() { return {}; }
    static AdSize smartBanner() { return {0, 0, true}; }
    static AdSize fixed(int width, int height) { return {width, height, false}; }

    // Width and height in pixels on a screen of the given size.
    AdSize pixels(int screenWidth, int screenHeight) const;
};

}  // namespace engine
