/*
 * Builds a fresh snapshot for drawing on each call of contents(): where the map sits on screen and
 * one icon for each registered item that placeIcon accepts. World offsets from the target are
 * turned into map axes, scaled to pixels and, beyond the edge, pulled back onto it. The lifecycle
 * methods register the map with MinimapSystem under the number taken in Awake, so Awake has to run
 * before OnEnable.
 */
#include "platform/minimap/Minimap.h"
#include "platform/core/Describe.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/minimap/MinimapSystem.h"

namespace engine {

namespace {

// Keeps the map whole on screen; a screen too small for it centres it instead.
float placeAlong(float fraction, float screen, float half, float margin) {
    // Limits for the map's centre, not its corner. With half 100 and margin 10 on a width of 1280,
    // fraction 1 asks for 1280 and gets 1170; on a width of 200 the limits cross (110 and 90) and
    // the centre goes to 100.
    const float low = half + margin;
    const float high = screen - half - margin;
    if (low > high) return screen * 0.5f;
    return Mathf::Clamp(fraction * screen, low, high);
}

// Turns a world offset on the ground into map axes: x to the right of the map's up heading, y along it.
Vector2 toMapAxes(Vector3 offset, float headingDegrees) {
    // Height is dropped. With a heading of 90 an offset of one unit along world +x gives x 0, y 1:
    // straight up the map.
    const float h = headingDegrees * Mathf::Deg2Rad;
    const float c = std::cos(h);
    const float s = std::sin(h);
    return {offset.x * c - offset.z * s, offset.x * s + offset.z * c};
}

}  // namespace

void Minimap::describe(Describe<Minimap>& d) {
    d.field("target", &Minimap::target)
        .field("size", &Minimap::size)
        .field("range", &Minimap::range)
        .field("circular", &Minimap::circular)
        .field("rotateWithTarget", &Minimap::rotateWithTarget)
        .field("anchor", &Minimap::anchor)
        .field("margin", &Minimap::margin)
        .field("sortingOrder", &Minimap::sortingOrder)
        .field("scaleWithScreen", &Minimap::scaleWithScreen)
        .method("SetTarget", &Minimap::SetTarget);
}

float Minimap::screenScale() const {
    // The same reference the game's canvases are laid out for, so the map keeps its share of the HUD.
    return scaleWithScreen ? Screen::ScaleFor(1280.0f, 720.0f, 0.5f) : 1.0f;
}

Vector2 Minimap::screenCentre() const {
    const float scale = screenScale();
    const float half = size * scale * 0.5f;
    const SafeArea area = Screen::safeArea();
    // The anchor is a fraction of the safe area, not of the whole screen, so the area's own offset
    // is added after clamping.
    return {area.x + placeAlong(anchor.x, area.width, half, margin * scale),
            area.y + placeAlong(anchor.y, area.height, half, margin * scale)};
}

// False means the item is not drawn. By then out may be partly filled, so contents() passes a new
// icon for each item and keeps it only on true.
bool Minimap::placeIcon(const MinimapItem& item, const Transform& centre, float mapHeading,
                        MinimapIcon& out) const {
    if (!item.visible) return false;
    const float scale = screenScale();
    const float half = size * scale * 0.5f;
    // The floor on range avoids a division by zero. A size of 200 at scale 1 and a range of 50
    // give 2 pixels per unit, so an item 30 units away lands 60 pixels from the centre.
    const float pixelsPerUnit = half / Mathf::Max(range, 1e-6f);
    Vector2 p = toMapAxes(item.transform().position() - centre.position(), mapHeading) * pixelsPerUnit;
    // An icon at (80, 80) with half 100 is about 113 from the centre: outside a round map, inside
    // a square one, where only the larger axis counts.
    const float reach = circular ? p.magnitude() : Mathf::Max(std::fabs(p.x), std::fabs(p.y));
    out.pinnedToEdge = reach > half;
    out.size = (out.pinnedToEdge ? item.offScreenSize : item.size) * scale;
    if (!(out.size > 0.0f)) return false;
    if (out.pinnedToEdge) {
        // The whole icon stays inside the map's edge.
        const float limit = Mathf::Max(half - out.size * 0.5f, 0.0f);
        // One factor for both axes keeps the direction. With half 100 and an icon of 6 the limit
        // is 97, so a point 200 pixels out is scaled by 0.485.
        p = p * (limit / reach);
    }
    out.item = &item;
    out.position = p;
    out.color = item.color;
    out.heading = Mathf::DeltaAngle(mapHeading, item.transform().eulerAngles().y);
    return true;
}

MinimapView Minimap::contents() const {
    MinimapView view;
    view.screenCentre = screenCentre();
    view.size = size * screenScale();
    view.range = range;
    view.circular = circular;
    const Transform* centre = target.get();
    // Without a target the view still carries the map's place, size and range.
    if (!centre) return view;
    view.hasTarget = true;
    view.centre = centre->position();
    // The same heading turns both the icons' positions and their facings, so the two agree.
    view.heading = rotateWithTarget ? centre->eulerAngles().y : 0.0f;
    for (MinimapItem* item : Engine::current().system<MinimapSystem>().items()) {
        MinimapIcon icon;
        if (placeIcon(*item, *centre, view.heading, icon)) view.icons.push_back(icon);
    }
    return view;
}

void Minimap::Awake() { order_ = ComponentList<Minimap>::nextOrder(); }
void Minimap::OnEnable() { Engine::current().system<MinimapSystem>().add(*this); }
void Minimap::OnDisable() { Engine::current().system<MinimapSystem>().remove(*this); }
void Minimap::OnDestroy() { Engine::current().system<MinimapSystem>().remove(*this); }

}  // namespace engine
