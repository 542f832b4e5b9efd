/*
 * Draws the UI's items in list order on the overlay canvas, so later items cover earlier ones. An
 * image tinted by a button is drawn between the button's shadow and its edge. Item corners come
 * with y up: `at` maps fractions of the possibly turned rectangle to canvas pixels, while `bounds`
 * gives the upright box used for text and button trimmings. Images become one quad, or a fan of
 * triangles for a radial fill.
 */
#include "app/view/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/view/OverlayCanvas.h"
#include "app/view/TextureCache.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace app {

using engine::Color;
using engine::Vector2;

namespace {

// A point of the item's rectangle at (u across, v up) fractions, in canvas pixels.
Vector2 at(const OverlayCanvas& canvas, const engine::UiDrawItem& item, float u, float v) {
    const auto& c = item.corners;  // lower-left, upper-left, upper-right, lower-right
    // Corner 0 is the origin and the sides to corners 3 and 1 are the axes, so a turned or skewed
    // rectangle keeps its shape.
    const engine::Vector3 p = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
    return canvas.fromScreen({p.x, p.y});
}

engine::Rect bounds(const OverlayCanvas& canvas, const engine::UiDrawItem& item) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const engine::Vector3& corner : item.corners) {
        const Vector2 p = canvas.fromScreen({corner.x, corner.y});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Greys a colour for a control that cannot be used.
Color greyed(Color c) {
    // The grey is the colour's weighted brightness, and 30% of each channel's distance from it is
    // kept. Pure red has grey 0.3 and becomes 0.51, 0.21, 0.21.
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {grey + (c.r - grey) * 0.3f, grey + (c.g - grey) * 0.3f, grey + (c.b - grey) * 0.3f, c.a};
}

// Lifts a colour towards white: the mouse rests on the control.
Color lifted(Color c) {
    constexpr float k = 0.22f;
    // Each channel moves 22% of its way to 1: 0 becomes 0.22 and 1 stays. Alpha is kept, so a
    // transparent control does not appear.
    return {c.r + (1.0f - c.r) * k, c.g + (1.0f - c.g) * k, c.b + (1.0f - c.b) * k, c.a};
}

// Searches the buttons of the graphic's own game object for an active one that tints this graphic;
// the first match wins, and null means no button styling.
const engine::Button* buttonTinting(const engine::Graphic& graphic) {
    for (engine::Button* b : graphic.gameObject().GetComponents<engine::Button>())
        if (b->isActiveAndEnabled() && b->tinted() == &graphic) return b;
    return nullptr;
}

// Unit-square point on the edge seen from the centre at this angle (radians, 0 right, y up).
Vector2 edgePoint(double angle) {
    const float dx = static_cast<float>(std::cos(angle));
    const float dy = static_cast<float>(std::sin(angle));
    // Scales the direction until its larger component is 0.5, which puts it on the square's edge:
    // angle 0 gives (1, 0.5) and 45 degrees the corner (1, 1). The larger of the two is at least
    // about 0.7, so there is no division by zero.
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

}  // namespace

void UiPainter::draw(const std::vector<engine::UiDrawItem>& items) {
    for (const engine::UiDrawItem& item : items) draw(item);
}

void UiPainter::draw(const engine::UiDrawItem& item) {
    if (item.graphic == nullptr) return;
    const engine::Button* button = buttonTinting(*item.graphic);
    const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
    // The shadow must come before the image, which covers all but its offset rim. Text tinted by a
    // button gets neither shadow nor edge.
    if (button != nullptr && image != nullptr) drawButtonShadow(*button, item);
    if (image != nullptr) drawImage(*image, item);
    if (button != nullptr && image != nullptr) drawButtonEdge(*button, item);
    if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) drawText(*text, item);
}

void UiPainter::drawImage(const engine::Image& image, const engine::UiDrawItem& item) {
    Color color = item.color;
    unsigned int texture = 0;
    if (const engine::Sprite* sprite = image.sprite.get()) {
        color = color * sprite->tint;
        // A sprite without a texture leaves 0 here and is drawn as plain tinted colour.
        if (const engine::Texture* t = sprite->texture.get()) texture = textures_.get(*t);
    }
    if (const engine::Button* b = buttonTinting(image); b != nullptr) {
        // Being unusable wins over being highlighted, so such a button stays grey under the mouse.
        if (!b->IsInteractable())
            color = greyed(color);
        else if (b->isHighlighted())
            color = lifted(color);
    }
    if (color.a <= 0.0f) return;
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    if (image.type == engine::ImageType::Filled) {
        // The fill narrows the u or v range, which sets both the positions and the texture
        // coordinates, so the picture is cropped and not squeezed. A horizontal fill of 0.25 from
        // origin 1 gives u from 0.75 to 1.
        const float f = image.fillAmount();
        switch (image.fillMethod) {
            case engine::FillMethod::Horizontal:
                if (image.fillOrigin == 1) {
                    u0 = 1.0f - f;
                } else {
                    u1 = f;
                }
                break;
            case engine::FillMethod::Vertical:
                if (image.fillOrigin == 1) {
                    v0 = 1.0f - f;
                } else {
                    v1 = f;
                }
                break;
            case engine::FillMethod::Radial360:
                drawRadial(image, item, texture, color);
                return;
        }
        if (f <= 0.0f) return;
    }
    // Corners go top-left first, as quad expects. Here v counts up but texture rows count down,
    // hence 1 - v: a vertical fill of 0.25 shows texture rows 0.75 to 1, the bottom quarter.
    canvas_.quad(
        texture,
        {at(canvas_, item, u0, v1), at(canvas_, item, u1, v1), at(canvas_, item, u1, v0),
         at(canvas_, item, u0, v0)},
        {Vector2{u0, 1.0f - v1}, Vector2{u1, 1.0f - v1}, Vector2{u1, 1.0f - v0}, Vector2{u0, 1.0f - v0}},
        color);
}

void UiPainter::drawRadial(const engine::Image& image, const engine::UiDrawItem& item, unsigned int texture,
                           const Color& color) {
    const double fill = image.fillAmount();
    // This also keeps sweep from being zero, as it is a divisor below.
    if (fill <= 0.0) return;
    constexpr double kPi = std::numbers::pi;
    // Origins: 0 bottom, 1 right, 2 top, 3 left; clockwise turns towards lower angles (y up).
    const double start = -kPi / 2.0 + std::clamp(image.fillOrigin, 0, 3) * (kPi / 2.0);
    const double sweep = fill * 2.0 * kPi * (image.fillClockwise ? -1.0 : 1.0);
    std::vector<double> steps;
    // Steps are at most 5 degrees, so a half fill takes about 36; a tiny fill still gets two.
    const int segments = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 36.0))));
    for (int i = 0; i <= segments; ++i) steps.push_back(static_cast<double>(i) / segments);
    // The square's corners, where the edge bends, must be points of the fan.
    for (int k = -8; k <= 8; ++k) {
        // t is how far along the sweep a corner lies. From the bottom (-90 degrees) with a sweep
        // of 90, the corner at -45 gives 0.5. For a clockwise sweep both differences are negative,
        // so t still runs from 0 to 1.
        const double t = ((kPi / 4.0 + k * kPi / 2.0) - start) / sweep;
        if (t > 0.0 && t < 1.0) steps.push_back(t);
    }
    // The corners were added at the end, and the fan joins neighbours, so the steps must be in
    // order. A corner that repeats a step only adds an empty triangle.
    std::sort(steps.begin(), steps.end());
    const Vector2 centreUv{0.5f, 0.5f};
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        const Vector2 a = edgePoint(start + sweep * steps[i]);
        const Vector2 b = edgePoint(start + sweep * steps[i + 1]);
        canvas_.triangle(
            texture,
            {at(canvas_, item, 0.5f, 0.5f), at(canvas_, item, a.x, a.y), at(canvas_, item, b.x, b.y)},
            {Vector2{centreUv.x, 1.0f - centreUv.y}, Vector2{a.x, 1.0f - a.y}, Vector2{b.x, 1.0f - b.y}},
            color);
    }
}

void UiPainter::drawText(const engine::Text& text, const engine::UiDrawItem& item) {
    std::vector<engine::TextRun> runs = text.runs();
    // The tint goes into a local list of runs, so each run keeps its own colour times the item's.
    for (engine::TextRun& run : runs) run.color = run.color * item.tint;
    // Text is laid out in the upright box, so a turned item's text is not turned with it.
    canvas_.text(runs, bounds(canvas_, item), text.alignment, static_cast<float>(text.fontSize), item.scale);
}

void UiPainter::drawButtonShadow(const engine::Button& button, const engine::UiDrawItem& item) {
    const engine::Rect r = bounds(canvas_, item);
    if (item.color.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
    // Raised while it can be pressed; flat while held or unusable.
    if (!button.IsInteractable() || button.isPressed()) return;
    // The depth is 6% of the shorter side, kept between 2 and 5 pixels: 2.4 for a button 40 high,
    // 5 for one of 100. The shadow moves down by it and right by half of it.
    const float depth = std::clamp(std::min(r.width, r.height) * 0.06f, 2.0f, 5.0f);
    canvas_.fillRect({r.x + depth * 0.5f, r.y + depth, r.width, r.height},
                     {0.0f, 0.0f, 0.0f, 0.35f * item.color.a}, 0.0f);
}

void UiPainter::drawButtonEdge(const engine::Button& button, const engine::UiDrawItem& item) {
    const engine::Rect r = bounds(canvas_, item);
    // The rim is inset by 1 pixel on each side, so anything 2 pixels wide or less would leave it
    // no area.
    if (item.color.a <= 0.0f || r.width <= 2.0f || r.height <= 2.0f) return;
    const float a = item.color.a;
    // Under the mouse it answers before the click: a bright rim; held, it sinks: a dark one.
    if (button.isHighlighted())
        canvas_.strokeRect({r.x + 1.0f, r.y + 1.0f, r.width - 2.0f, r.height - 2.0f},
                           {1.0f, 1.0f, 1.0f, 0.9f * a}, 2.0f);
    else if (button.isPressed())
        canvas_.strokeRect({r.x + 1.0f, r.y + 1.0f, r.width - 2.0f, r.height - 2.0f},
                           {0.0f, 0.0f, 0.0f, 0.5f * a}, 2.0f);
    // The light top and dark bottom lines are drawn in every button state, over the rim if there
    // is one.
    canvas_.line({r.x + 1.0f, r.y + 1.0f}, {r.xMax() - 1.0f, r.y + 1.0f}, {1.0f, 1.0f, 1.0f, 0.35f * a},
                 1.0f);
    canvas_.line({r.x + 1.0f, r.yMax() - 1.0f}, {r.xMax() - 1.0f, r.yMax() - 1.0f},
                 {0.0f, 0.0f, 0.0f, 0.3f * a}, 1.0f);
}

}  // namespace app
