/*
 * Turns a position code into a rectangle: masks split the code into its two axes, each part is
 * checked, and both go through the same offset rule.
 */
#include "platform/ads/AdPosition.h"

namespace engine {

namespace {
constexpr int kHorizontal = AdPosition::Left | AdPosition::CenterHorizontal | AdPosition::Right;
constexpr int kVertical = AdPosition::Top | AdPosition::CenterVertical | AdPosition::Bottom;

// Clearing the lowest set bit leaves 0 just for a single flag: 2 & 1 is 0, while 3 & 2 is 2.
bool singleFlag(int bits) { return bits != 0 && (bits & (bits - 1)) == 0; }

// Offset along one axis for the chosen flag: low edge, centre, high edge.
int offset(int flag, int low, int centre, int size, int space) {
    if (flag == low) return 0;
    // A width of 320 on a 1280 screen starts at 480; one of 1400 starts at -60.
    if (flag == centre) return (space - size) / 2;
    return space - size;
}
}  // namespace

std::optional<AdRect> AdPosition::place(int code, int width, int height, int screenWidth, int screenHeight) {
    int horizontal = code & kHorizontal;
    int vertical = code & kVertical;
    if ((code & ~(kHorizontal | kVertical)) != 0 || !singleFlag(horizontal) || !singleFlag(vertical))
        return std::nullopt;
    AdRect rect;
    rect.width = width;
    rect.height = height;
    rect.x = offset(horizontal, Left, CenterHorizontal, width, screenWidth);
    rect.y = offset(vertical, Top, CenterVertical, height, screenHeight);
    return rect;
}

}  // namespace engine
