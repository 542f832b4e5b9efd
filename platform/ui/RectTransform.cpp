/*
 * Turns anchors, pivot, offset and size into a rectangle and writes the resulting place into the
 * object's Transform. rect() derives the size from the parents' sizes and stores nothing;
 * refresh() brings the parents up to date first, then places this object. The corner and point
 * queries call refresh() before they use the Transform, so they see the current fields. lastLocal_
 * and synced_ remember what the last refresh left, which is how the next one tells an outside move
 * of the Transform from its own.
 */
#include "platform/ui/RectTransform.h"
#include "platform/core/Describe.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace engine {

void RectTransform::describe(Describe<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin).field("anchorMax", &RectTransform::anchorMax);
    d.field("pivot", &RectTransform::pivot).field("anchoredPosition", &RectTransform::anchoredPosition);
    d.field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

// Objects without a rect transform are skipped, so the result may be a grandparent or higher;
// refresh() therefore checks for a direct parent itself.
RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* r = t->GetComponent<RectTransform>()) return r;
    return nullptr;
}

// Keeps overwriting found on the way up, starting with this object, so the outermost canvas wins
// over nested ones.
Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->GetComponent<Canvas>()) found = c;
    return found;
}

Canvas* RectTransform::ownRootCanvas() const {
    auto* canvas = GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

Rect RectTransform::parentRectOrScreen() const {
    if (RectTransform* parent = parentRect()) return parent->rect();
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (Canvas* canvas = ownRootCanvas()) {
        const SafeArea area = Screen::safeArea();
        // Dividing pixels by the scale gives canvas units: 1920 pixels at scale 2 are 960 units.
        size = Vector2(area.width, area.height) / canvas->scaleFactor();
    } else {
        const Rect parent = parentRectOrScreen();
        // Anchors 0 and 1 in a parent 400 wide with a sizeDelta of -20 give 400 - 20 = 380; equal
        // anchors leave sizeDelta alone as the size.
        size = Vector2::Scale(anchorMax - anchorMin, parent.size()) + sizeDelta;
    }
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

Vector2 RectTransform::layoutPosition(const Rect& parent) const {
    const Vector2 low = parent.position() + Vector2::Scale(anchorMin, parent.size());
    const Vector2 high = parent.position() + Vector2::Scale(anchorMax, parent.size());
    // In a parent from -200 to 200 with anchors 0 and 1 and pivot 0.25, the reference is -200 +
    // 400 * 0.25 = -100.
    const Vector2 reference = low + Vector2::Scale(high - low, pivot);
    return reference + anchoredPosition;
}

void RectTransform::refresh() {
    Transform& t = transform();
    if (Canvas* canvas = ownRootCanvas()) {
        // A root canvas covers the screen's safe area (the screen less what a banner keeps): its
        // pivot sits at the matching point, upright whatever object it hangs under, and its scale
        // turns canvas units into pixels.
        const float s = canvas->scaleFactor();
        const SafeArea area = Screen::safeArea();
        const Vector3 place(area.x + pivot.x * area.width, area.y + pivot.y * area.height, 0.0f);
        if (t.position() != place) t.SetPosition(place);
        if (t.rotation() != Quaternion::identity()) t.SetRotation(Quaternion::identity());
        if (t.localScale() != Vector3(s, s, 1.0f)) t.SetLocalScale(Vector3(s, s, 1.0f));
        lastLocal_ = t.localPosition();
        synced_ = true;
        return;
    }
    RectTransform* parent = parentRect();
    if (parent) parent->refresh();
    const bool directChild = parent && t.parent() == &parent->transform();
    const Vector3 local = t.localPosition();
    // Someone moved the Transform itself since the last layout: the element keeps that move.
    if (synced_ && directChild && local.xy() != lastLocal_.xy())
        anchoredPosition += local.xy() - lastLocal_.xy();
    // Must follow the adjustment above, so the layout lands where the Transform was put: a move
    // from 10 to 15 adds 5 to anchoredPosition, and wanted comes out as 15.
    const Vector2 wanted = layoutPosition(parentRectOrScreen());
    if (directChild) {
        if (local.xy() != wanted) t.SetLocalPosition(Vector3(wanted.x, wanted.y, local.z));
    } else {
        // The parent rectangle belongs to an object further up, or to the screen, so the place
        // goes through world space instead of being written as a local position.
        const Vector3 world = parent ? parent->transform().TransformPoint(Vector3(wanted))
                                     : Vector3(wanted.x, wanted.y, t.position().z);
        if (t.position() != world) t.SetPosition(world);
    }
    // Read back after both branches, because a world position becomes a local one only through the
    // object's actual parent.
    lastLocal_ = t.localPosition();
    synced_ = true;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    refresh();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint(Vector3(r.xMin(), r.yMin(), 0.0f)),
            t.TransformPoint(Vector3(r.xMin(), r.yMax(), 0.0f)),
            t.TransformPoint(Vector3(r.xMax(), r.yMax(), 0.0f)),
            t.TransformPoint(Vector3(r.xMax(), r.yMin(), 0.0f))};
}

Rect RectTransform::screenRect() {
    const auto corners = GetWorldCorners();
    // All four corners are compared, since the lower-left corner of a turned element need not be
    // the lowest or leftmost.
    Vector2 low = corners[0].xy(), high = corners[0].xy();
    for (const Vector3& c : corners) {
        low = Vector2::Min(low, c.xy());
        high = Vector2::Max(high, c.xy());
    }
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screen) {
    refresh();
    return transform().InverseTransformPoint(Vector3(screen.x, screen.y, transform().position().z)).xy();
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
    return rect().Contains(ScreenPointToLocal(screen));
}

}  // namespace engine
