#include "platform/ads/AdSize.h"

namespace engine {

AdSize AdSize::pixels(int screenWidth, int screenHeight) const {
    if (!smart) return {width, height, false};
    // Taller screens get a taller strip so the ad stays readable.
    int stripHeight = screenHeight <= 400 ? 32 : screenHeight <= 720 ? 50 : 90;
    return {screenWidth, stripHeight, false};
}

}  // namespace engine
