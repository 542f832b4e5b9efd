#pragma once

#include <string>

#include "app/render/PixelImage.h"

namespace engine {
class Texture;
}

namespace app {

// Paints a texture asset's recipe (solid, gradient, checker, circle, rounded box) into pixels.
class TextureRecipe {
  public:
    static constexpr int kMaxSide = 2048;  // larger recipes are cut to this many pixels a side

    // Sizes outside 1..kMaxSide are clamped; `problem` then says so (else it is left empty).
    static PixelImage paint(const engine::Texture& texture, std::string& problem);
};

}  // namespace app
