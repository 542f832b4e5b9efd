/*
 * Gives canvas graphics their shared fields, access to their layout and a default hit test against
 * the whole layout rectangle.
 */
#include "platform/ui/Graphic.h"
#include "platform/core/Describe.h"

#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::describe(Describe<Graphic>& d) {
    d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform& Graphic::rectTransform() { return RectTransform::of(gameObject()); }

// raycastTarget plays no part in this test; it looks at geometry alone.
bool Graphic::Raycast(Vector2 screen) { return rectTransform().ContainsScreenPoint(screen); }

void Graphic::Awake() { RectTransform::of(gameObject()); }

}  // namespace engine
