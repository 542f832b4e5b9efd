#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {
class Engine;
}

namespace app {

// Where the F3 frame-time overlay goes, so that it hides nothing a player needs: the first spot
// along the window's edges (bottom first, from the middle outwards, then the sides, then the top)
// that covers nothing on screen, else the one that covers least. Rectangles in window pixels, y down.
engine::Rect placeOverlay(engine::Vector2 size, int width, int height,
                          const std::vector<engine::Rect>& occupied);

// What the game shows now, in window pixels (y down): UI graphics that can be seen (backdrops
// taking a third of the window or more left out, as there is no spot clear of them), minimaps and
// ad views.
std::vector<engine::Rect> occupiedAreas(engine::Engine& engine, int width, int height);

}  // namespace app
