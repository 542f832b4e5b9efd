#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {
class AdSdk;
}

namespace app {

class OverlayCanvas;

// Draws the ad service's state over everything (the privacy dialog, the full-screen ad with its
// countdown and close button, visible banners and native views) and takes the player's taps on them.
// While the dialog or a full-screen ad is up it is modal: every tap goes to it.
class AdOverlay {
  public:
    // Where the controls sit on a screen of this size, GUI pixels (top-left origin).
    struct Layout {
        engine::Rect dialog;
        engine::Rect acceptButton;
        engine::Rect closeButton;
    };
    static Layout layout(int width, int height);

    static void draw(const engine::AdSdk& sdk, OverlayCanvas& canvas);
    // A tap at a GUI pixel; true when the overlay took it (the game must not see it).
    static bool tap(engine::AdSdk& sdk, engine::Vector2 at, int width, int height);
    // The dialog or a full-screen ad covers the game.
    static bool isModal(const engine::AdSdk& sdk);

  private:
    static void drawFullscreen(const engine::AdSdk& sdk, OverlayCanvas& canvas, const Layout& l);
    static void drawDialog(OverlayCanvas& canvas, const Layout& l);
    static void drawViews(const engine::AdSdk& sdk, OverlayCanvas& canvas);
};

}  // namespace app
