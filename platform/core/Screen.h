#pragma once

namespace engine {

// The size of the game's view in pixels. The window sets it; headless runs keep the default.
class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace engine
