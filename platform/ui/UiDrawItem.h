#pragma once

#include <array>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

class Graphic;

// One graphic to draw this frame, back to front. The renderer reads the graphic itself (an Image's
// sprite and fill, a Text's runs) and applies tint.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    std::array<Vector3, 4> corners{};  // screen pixels: lower-left, upper-left, upper-right, lower-right
    Color tint = Color::white();       // button state tint with the canvas groups' alpha, default white
    Color color = Color::white();      // the graphic's colour times tint, default white
    float scale = 1.0f;                // pixels per canvas unit (font sizes scale by it), default 1
    int sortingOrder = 0;              // of its root canvas: other screen layers slot in by it, default 0
};

}  // namespace engine
