#include "platform/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int screenWidth = 1280;
int screenHeight = 720;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
float Screen::ScaleFor(float referenceWidth, float referenceHeight, float matchWidthOrHeight) {
    if (!(referenceWidth > 0.0f) || !(referenceHeight > 0.0f)) return 1.0f;
    // Blending in log space keeps 2x wider and 2x taller symmetric around the reference.
    const float byWidth = std::log2(static_cast<float>(screenWidth) / referenceWidth);
    const float byHeight = std::log2(static_cast<float>(screenHeight) / referenceHeight);
    const float t = std::isnan(matchWidthOrHeight) ? 0.0f : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

void Screen::SetSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

}  // namespace engine
