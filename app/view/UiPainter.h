#pragma once

#include <vector>

#include "platform/ui/UiDrawItem.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace app {

class OverlayCanvas;
class TextureCache;

// Draws the UI canvases' draw list, back to front: images (colour, sprite, horizontal, vertical
// and radial fill) and texts (colour runs, alignment). A button's graphic gets a raised look (a
// drop shadow and a lit top edge) that flattens while pressed and greys out when not interactable.
class UiPainter {
  public:
    UiPainter(OverlayCanvas& canvas, TextureCache& textures) : canvas_(canvas), textures_(textures) {}

    void draw(const std::vector<engine::UiDrawItem>& items);
    void draw(const engine::UiDrawItem& item);

  private:
    void drawImage(const engine::Image& image, const engine::UiDrawItem& item);
    void drawRadial(const engine::Image& image, const engine::UiDrawItem& item, unsigned int texture,
                    const engine::Color& color);
    void drawText(const engine::Text& text, const engine::UiDrawItem& item);
    void drawButtonShadow(const engine::Button& button, const engine::UiDrawItem& item);
    void drawButtonEdge(const engine::Button& button, const engine::UiDrawItem& item);

    OverlayCanvas& canvas_;
    TextureCache& textures_;
};

}  // namespace app
