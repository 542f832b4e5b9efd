#pragma once

namespace engine {

// The size of the game's view in pixels. The window sets it; headless runs keep the default.
class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // Pixels per layout unit for content laid out for a reference size: 0 follows the width, 1 the
    // height, between blends. One rule for canvases and the screen-space items drawn among them.
    static float ScaleFor(float referenceWidth, float referenceHeight, float matchWidthOrHeight);
};

}  // namespace engine
