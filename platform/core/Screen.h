#pragma once

#include <functional>

namespace engine {

// Strips at the top and bottom of the screen that something drawn over the game keeps for itself
// (an ad banner), pixels.
struct ScreenEdges {
    int top = 0;
    int bottom = 0;
};

// The part of the screen the UI lays itself out in, pixels from the bottom-left.
struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;
};

// The size of the game's view in pixels. The window sets it; headless runs keep the default.
class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // Something that covers edges of the screen while it shows says so here, keyed by source; an
    // empty function removes it. Asked at every read, so the safe area is never a frame late.
    static void SetEdgeReserver(const void* source, std::function<ScreenEdges()> reserver);
    // The screen less the reserved edges (the largest of each edge's claims); never less than a pixel.
    static SafeArea safeArea();

    // Pixels per layout unit, in the safe area, for content laid out for a reference size: 0 follows the
    // width, 1 the height, between blends. One rule for canvases and the screen-space items drawn among them.
    static float ScaleFor(float referenceWidth, float referenceHeight, float matchWidthOrHeight);
};

}  // namespace engine
