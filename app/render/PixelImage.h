#pragma once

#include <cstdint>
#include <vector>

namespace app {

// One 8-bit RGBA pixel.
struct Rgba8 {
    std::uint8_t r = 0;  // 0..255, default 0
    std::uint8_t g = 0;  // 0..255, default 0
    std::uint8_t b = 0;  // 0..255, default 0
    std::uint8_t a = 0;  // 0..255, default 0
};

// An RGBA image stored top row first, as image files expect.
class PixelImage {
  public:
    PixelImage() = default;
    PixelImage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // (x, y) from the top-left corner; throws std::out_of_range outside the image.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 pixel);
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }

  private:
    std::size_t offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace app
