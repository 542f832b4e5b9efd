/*
 * Paints one minimap view as flat shapes on the canvas it holds by reference. The shapes go down
 * back to front (ground, rim, icons, arrow), because later canvas calls cover earlier ones. The
 * centre is converted to y-down canvas pixels once, and everything else is an offset from it.
 */
#include "app/view/MinimapPainter.h"

#include <cmath>
#include <numbers>

#include "app/view/OverlayCanvas.h"

namespace app {

using engine::Color;
using engine::Vector2;

void MinimapPainter::draw(const engine::MinimapView& view) {
    const Vector2 centre = canvas_.fromScreen(view.screenCentre);
    const float half = view.size * 0.5f;
    const Color ground{0.08f, 0.12f, 0.1f, 0.75f};
    const Color rim{0.85f, 0.9f, 0.95f, 0.9f};
    if (view.circular) {
        canvas_.circle(centre, half, ground, true);
        canvas_.circle(centre, half, rim, false, 2.0f);
    } else {
        const engine::Rect square{centre.x - half, centre.y - half, view.size, view.size};
        canvas_.fillRect(square, ground);
        canvas_.strokeRect(square, rim, 2.0f);
    }
    for (const engine::MinimapIcon& icon : view.icons) {
        const Vector2 at{centre.x + icon.position.x, centre.y - icon.position.y};  // map y up, canvas y down
        // Icons smaller than 4 pixels are drawn with a radius of 2, so that one of size 0 still
        // shows.
        const float r = std::max(icon.size * 0.5f, 2.0f);
        canvas_.circle(at, r, icon.color, !icon.pinnedToEdge, 2.0f);
    }
    if (!view.hasTarget) return;
    // The target faces up the map when the map turns with it; a small arrow marks it.
    const float s = std::max(view.size * 0.04f, 5.0f);
    // With texture 0 the canvas ignores these uv values. At a view size of 200, s is 8: the tip
    // lies 10.4 pixels above the centre and the base 8 below.
    canvas_.triangle(0,
                     {Vector2{centre.x, centre.y - s * 1.3f}, Vector2{centre.x + s, centre.y + s},
                      Vector2{centre.x - s, centre.y + s}},
                     {Vector2{}, Vector2{}, Vector2{}}, Color::white());
}

}  // namespace app
