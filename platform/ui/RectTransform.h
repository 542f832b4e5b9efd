#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

// The layout of a UI element inside its parent's rectangle. A canvas at the root makes the space of
// its contents screen pixels (origin bottom-left), so world corners are screen points.
//
// The object's Transform carries the result: its local position is the pivot's place relative to the
// parent's pivot. Moving the Transform directly moves anchoredPosition with it; rotation and scale of
// the Transform turn and scale the element.
class RectTransform final : public Behaviour {
  public:
    Vector2 anchorMin{0.5f, 0.5f};  // lower-left anchor, fraction of the parent rect, default (0.5, 0.5)
    Vector2 anchorMax{0.5f, 0.5f};  // upper-right anchor, fraction of the parent rect, default (0.5, 0.5)
    Vector2 pivot{0.5f, 0.5f};  // the point it is placed and turned by, fraction of itself, default centre
    Vector2 anchoredPosition;   // pivot offset from the anchors' reference point, canvas units, default 0
    Vector2 sizeDelta{100.0f, 100.0f};  // size beyond the anchors' span, canvas units, default (100, 100)

    static void describe(Describe<RectTransform>& d);
    // The object's rect transform; one is added if it has none.
    static RectTransform& of(GameObject& object);

    // In its own space (pivot at the origin), canvas units.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Lower-left, upper-left, upper-right, lower-right; screen pixels for canvas contents.
    std::array<Vector3, 4> GetWorldCorners();
    // Bounds of the world corners.
    Rect screenRect();
    Vector2 ScreenPointToLocal(Vector2 screen);  // into rect() space
    bool ContainsScreenPoint(Vector2 screen);

    // The nearest rect transform above this one, or null.
    RectTransform* parentRect() const;
    // The root canvas this element is drawn by, or null outside any canvas.
    Canvas* rootCanvas() const;

    // Writes the layout into the Transform (parents first). Queries call it; so does the UI system
    // once per frame.
    void refresh();

  private:
    Canvas* ownRootCanvas() const;  // the canvas on this object, when it is a root canvas
    Rect parentRectOrScreen() const;
    Vector2 layoutPosition(const Rect& parent) const;

    Vector3 lastLocal_;    // the local position the last refresh left
    bool synced_ = false;  // lastLocal_ is meaningful
};

}  // namespace engine
