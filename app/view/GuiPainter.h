#pragma once

#include <vector>

#include "platform/gui/GuiCommand.h"

namespace app {

class OverlayCanvas;
class TextureCache;

// Draws what the last immediate-mode GUI pass recorded, in order: boxes and buttons with their
// background, labels and captions in their style, textures tinted by the GUI colour. A button
// drawn while the GUI was disabled is greyed; one under a held pointer looks pushed in, one under the resting
// mouse lit.
class GuiPainter {
  public:
    GuiPainter(OverlayCanvas& canvas, TextureCache& textures) : canvas_(canvas), textures_(textures) {}

    // `heldAt`: where a pointer is held down now (GUI pixels), or null.
    // heldAt: where a held pointer is; hoverAt: where the free mouse rests with no button held.
    void draw(const std::vector<engine::GuiCommand>& commands, const engine::Vector2* heldAt,
              const engine::Vector2* hoverAt = nullptr);

  private:
    void drawButton(const engine::GuiCommand& command, const engine::Vector2* heldAt,
                    const engine::Vector2* hoverAt);
    void drawCaption(const engine::GuiCommand& command, const engine::Color& color);

    OverlayCanvas& canvas_;
    TextureCache& textures_;
};

}  // namespace app
