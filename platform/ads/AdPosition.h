#pragma once

#include <optional>

#include "platform/ads/AdRect.h"

namespace engine {

// Position codes for banners: one horizontal flag or'ed with one vertical flag, e.g. Top |
// CenterHorizontal = 10 for a strip at the top centre.
struct AdPosition {
    static constexpr int Left = 1;
    static constexpr int CenterHorizontal = 2;
    static constexpr int Right = 4;
    static constexpr int Top = 8;
    static constexpr int CenterVertical = 16;
    static constexpr int Bottom = 32;
    static constexpr int TopCenter = Top | CenterHorizontal;

    // Where a view of the given size sits on the screen; none when the code has not exactly one
    // horizontal and one vertical flag, or other bits.
    static std::optional<AdRect> place(int code, int width, int height, int screenWidth, int screenHeight);
};

}  // namespace engine
