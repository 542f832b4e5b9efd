#pragma once

#include <string>

#include "app/render/PixelImage.h"

namespace app {

// Reads back what has been drawn and writes it to PNG files.
class Screenshot {
  public:
    // What the frame drew so far (call before swapping), top row first: the window's back
    // buffer, or the bound framebuffer object that stands in for it offscreen.
    // Throws std::invalid_argument for a non-positive size.
    static PixelImage capture(int width, int height);
    // Writes an opaque RGB PNG; throws std::runtime_error naming the path when it cannot.
    static void writePng(const PixelImage& image, const std::string& path);
    static void save(int width, int height, const std::string& path);
};

}  // namespace app
