#pragma once

#include <array>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextRun.h"

struct ImDrawList;

namespace app {

// Flat 2D drawing over the 3D view through an ImGui draw list. Every position is in framebuffer
// pixels from the top-left corner, y down (as the immediate GUI counts); fromScreen converts the
// game's screen pixels (bottom-left, y up). A texture of 0 draws plain colour.
class OverlayCanvas {
  public:
    // `pixelsPerPoint`: framebuffer pixels per ImGui unit (ImGui's framebuffer scale).
    OverlayCanvas(ImDrawList& list, int drawableWidth, int drawableHeight, engine::Vector2 pixelsPerPoint);

    int width() const { return width_; }
    int height() const { return height_; }
    engine::Vector2 fromScreen(engine::Vector2 screen) const {
        return {screen.x, static_cast<float>(height_) - screen.y};
    }

    void fillRect(const engine::Rect& rect, const engine::Color& color, float rounding = 0.0f);
    void strokeRect(const engine::Rect& rect, const engine::Color& color, float thickness,
                    float rounding = 0.0f);
    // Corners in order top-left, top-right, bottom-right, bottom-left; uv the same way (0,0 top-left).
    void quad(unsigned int texture, const std::array<engine::Vector2, 4>& corners,
              const std::array<engine::Vector2, 4>& uv, const engine::Color& color);
    void triangle(unsigned int texture, const std::array<engine::Vector2, 3>& points,
                  const std::array<engine::Vector2, 3>& uv, const engine::Color& color);
    void circle(engine::Vector2 centre, float radius, const engine::Color& color, bool filled,
                float thickness = 1.0f);
    void line(engine::Vector2 from, engine::Vector2 to, const engine::Color& color, float thickness);

    // Runs laid out in lines (a '\n' starts a new one), placed in the rectangle by the anchor. Sizes
    // are font points (a run of size 0 takes `points`) times `pixelsPerPoint`.
    void text(const std::vector<engine::TextRun>& runs, const engine::Rect& rect, engine::TextAnchor anchor,
              float points, float pixelsPerPoint = 1.0f);
    // Width and height the runs take, pixels.
    engine::Vector2 measure(const std::vector<engine::TextRun>& runs, float points,
                            float pixelsPerPoint = 1.0f) const;

  private:
    struct Piece {
        const engine::TextRun* run;
        std::size_t begin;
        std::size_t end;
        float size;
        float width;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
        float height = 0.0f;
    };
    std::vector<Line> layout(const std::vector<engine::TextRun>& runs, float points,
                             float pixelsPerPoint) const;
    float textWidth(const char* begin, const char* end, float sizePixels, bool bold) const;
    unsigned int colour(const engine::Color& color) const;

    ImDrawList& list_;
    int width_;
    int height_;
    engine::Vector2 scale_;
};

}  // namespace app
