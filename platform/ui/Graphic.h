#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace engine {

class RectTransform;

// Something a canvas draws: an image or a text. It is what the pointer hits.
class Graphic : public Behaviour {
  public:
    Color color = Color::white();  // tint, with alpha, default opaque white
    bool raycastTarget = true;     // can be hit by the pointer, default true

    static void describe(Describe<Graphic>& d);

    RectTransform& rectTransform();
    // The pointer at this screen point (pixels, origin bottom-left) is over the graphic.
    virtual bool Raycast(Vector2 screen);

    // Subclasses that override Awake call this first: it makes sure the element has a layout.
    void Awake() override;
};

}  // namespace engine
