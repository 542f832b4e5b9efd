#pragma once

#include "platform/minimap/MinimapView.h"

namespace app {

class OverlayCanvas;

// Draws a minimap in its corner: a dark round (or square) map with a rim, the followed target as
// an arrow at the centre and each map item as a dot (an outline when pinned to the edge).
class MinimapPainter {
  public:
    explicit MinimapPainter(OverlayCanvas& canvas) : canvas_(canvas) {}
    void draw(const engine::MinimapView& view);

  private:
    OverlayCanvas& canvas_;
};

}  // namespace app
