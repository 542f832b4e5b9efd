#pragma once

#include <string>

#include "app/ui/OverlayStats.h"
#include "app/ui/UiFonts.h"

union SDL_Event;

namespace app {

class Window;

// Dear ImGui on the game window (SDL2 input, OpenGL 3 drawing) plus the F3 frame-time overlay.
// One may exist at a time; it must not outlive the window. No settings file is written.
class ImGuiLayer {
  public:
    // Loads the typeface from `fonts`; a missing file is logged as an error and text falls back
    // to the built-in font (see fontProblem()).
    explicit ImGuiLayer(Window& window, const FontFiles& fonts = FontFiles{});
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Gives the event to ImGui; F3 toggles the overlay. True when ImGui consumes it
    // (pointer over an ImGui window, or text being typed), so the game should ignore it.
    bool processEvent(const SDL_Event& event);
    void beginFrame();
    // Draws the overlay if visible, then renders all ImGui draw lists over the frame.
    void endFrame();

    void setOverlayStats(const OverlayStats& stats) { stats_ = stats; }
    bool overlayVisible() const { return overlayVisible_; }
    void setOverlayVisible(bool visible) { overlayVisible_ = visible; }
    // Top-left corner of the overlay, framebuffer pixels from the window's top-left; default 10, 10.
    void setOverlayPosition(float x, float y) {
        overlayX_ = x;
        overlayY_ = y;
    }
    // The overlay's size as last drawn, framebuffer pixels (an estimate before the first draw).
    float overlayWidth() const { return overlayWidth_; }
    float overlayHeight() const { return overlayHeight_; }
    // Draw calls the last endFrame issued for ImGui itself.
    int lastDrawCalls() const { return lastDrawCalls_; }
    // Why the typeface is not (fully) in use; empty when it loaded.
    const std::string& fontProblem() const { return fontProblem_; }

  private:
    void drawOverlay();

    OverlayStats stats_;
    bool overlayVisible_ = false;
    bool frameOpen_ = false;
    int lastDrawCalls_ = 0;
    std::string fontProblem_;
    float overlayX_ = 10.0f, overlayY_ = 10.0f;
    float overlayWidth_ = 280.0f, overlayHeight_ = 70.0f;
};

}  // namespace app
