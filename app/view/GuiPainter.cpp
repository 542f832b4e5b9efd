/*
 * Paints a list of recorded GUI commands onto the overlay canvas, one after another, so a later
 * command covers an earlier one where they overlap. Pointer positions affect buttons only, and
 * just their look: nothing here decides whether a button was clicked.
 */
#include "app/view/GuiPainter.h"

#include "app/view/OverlayCanvas.h"
#include "app/view/TextureCache.h"
#include "platform/ui/RichText.h"

namespace app {

using engine::Color;
using engine::GuiCommand;
using engine::GuiCommandKind;

namespace {

Color scaled(const Color& c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// Towards white: the mouse rests on the control.
Color lifted(const Color& c) {
    // Each channel moves 22% of its remaining way to 1, so 0.5 becomes 0.61 and a full channel
    // stays at 1.
    constexpr float k = 0.22f;
    return {c.r + (1.0f - c.r) * k, c.g + (1.0f - c.g) * k, c.b + (1.0f - c.b) * k, c.a};
}

// The weights add up to 1, so white keeps its brightness and pure red turns into a grey of 0.3.
// Alpha is halved as well, which lets the background show through.
Color greyed(const Color& c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {grey, grey, grey, c.a * 0.5f};
}

}  // namespace

void GuiPainter::draw(const std::vector<GuiCommand>& commands, const engine::Vector2* heldAt,
                      const engine::Vector2* hoverAt) {
    for (const GuiCommand& c : commands) {
        switch (c.kind) {
            case GuiCommandKind::Label:
                drawCaption(c, c.textColor);
                break;
            case GuiCommandKind::Box:
                canvas_.fillRect(c.rect, c.backgroundColor, 4.0f);
                drawCaption(c, c.textColor);
                break;
            case GuiCommandKind::Button:
                drawButton(c, heldAt, hoverAt);
                break;
            case GuiCommandKind::Texture:
                // A command without a texture draws nothing. The corners run round the rectangle
                // in step with the texture coordinates, so the whole image is stretched over it.
                if (const engine::Texture* t = c.texture.get()) {
                    const engine::Rect& r = c.rect;
                    canvas_.quad(textures_.get(*t),
                                 {{{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}}},
                                 {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, c.color);
                }
                break;
        }
    }
}

// Held wins over hovered, and a disabled button is neither, whatever the pointer does.
void GuiPainter::drawButton(const GuiCommand& c, const engine::Vector2* heldAt,
                            const engine::Vector2* hoverAt) {
    const bool held = c.enabled && heldAt != nullptr && c.rect.Contains(*heldAt);
    const bool hovered = c.enabled && !held && hoverAt != nullptr && c.rect.Contains(*hoverAt);
    Color face = c.enabled ? c.backgroundColor : greyed(c.backgroundColor);
    if (held) face = scaled(face, 0.75f);
    if (hovered) face = lifted(face);
    const engine::Rect& r = c.rect;
    // The shadow goes down before the face, offset by 1 and 3 pixels, so only its edge shows.
    // Leaving it out makes a held or disabled button look flat. Its opacity follows the face's, so
    // a see-through button casts a fainter shadow.
    if (c.enabled && !held)
        canvas_.fillRect({r.x + 1.0f, r.y + 3.0f, r.width, r.height}, {0, 0, 0, 0.35f * face.a}, 4.0f);
    canvas_.fillRect(r, face, 4.0f);
    if (hovered)
        canvas_.strokeRect(r, {1.0f, 1.0f, 1.0f, 0.9f * face.a}, 2.0f, 4.0f);
    else
        canvas_.strokeRect(r, {1.0f, 1.0f, 1.0f, (held ? 0.1f : 0.3f) * face.a}, 1.0f, 4.0f);
    drawCaption(c, c.enabled ? c.textColor : greyed(c.textColor));
}

// The text area is inset by 2 pixels on each side: a 100 by 30 button leaves 96 by 26 for its
// caption. The colour given is the one handed to the rich text parser.
void GuiPainter::drawCaption(const GuiCommand& c, const Color& color) {
    if (c.text.empty()) return;
    const engine::Rect inner{c.rect.x + 2.0f, c.rect.y + 2.0f, c.rect.width - 4.0f, c.rect.height - 4.0f};
    canvas_.text(engine::RichText::Parse(c.text, color), inner, c.alignment, static_cast<float>(c.fontSize));
}

}  // namespace app
