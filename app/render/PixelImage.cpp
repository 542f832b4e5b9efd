/*
 * Keeps RGBA pixels in one byte vector, row by row, with four bytes each. Both accessors go
 * through offset, which does the bounds check and the index arithmetic.
 */
#include "app/render/PixelImage.h"

#include <stdexcept>
#include <string>

namespace app {

PixelImage::PixelImage(int width, int height) : width_(width), height_(height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("image: size must not be negative, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    // Widened before multiplying, as 40000 x 40000 x 4 would overflow an int. New pixels start as
    // zero bytes.
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

std::size_t PixelImage::offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("image: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside " + std::to_string(width_) + "x" + std::to_string(height_));
    }
    // Row-major: in an image 10 wide, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
}

Rgba8 PixelImage::at(int x, int y) const {
    const std::uint8_t* p = pixels_.data() + offset(x, y);
    return Rgba8{p[0], p[1], p[2], p[3]};
}

void PixelImage::set(int x, int y, Rgba8 pixel) {
    std::uint8_t* p = pixels_.data() + offset(x, y);
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

}  // namespace app
