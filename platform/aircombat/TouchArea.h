#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {

// A part of the screen that reads the finger on it: a press, a drag and a slide. Rectangles are
// pixels with the origin at the bottom-left corner, as touches are reported.
class TouchArea {
  public:
    TouchArea() = default;
    explicit TouchArea(Rect area) : Area(area) {}

    Rect Area;  // the part of the screen read, pixels, default empty

    // True while a touch inside the area is in its first frame or holds still; a moving finger
    // does not press.
    bool OnTouchPress() const;
    // The finger's offset in pixels (y pointing down the screen) from a reference point that then
    // moves halfway toward it, so a still finger reads ever smaller values; zero without a finger.
    // Also refreshes the slide value.
    Vector2 OnDragDirection();
    // Where the last touch inside the area was, as shares (0..1) of its width and height.
    Vector2 OnTouchSlide() const { return slide_; }

  private:
    const struct Touch* touchInside() const;
    bool dragging_ = false;
    int finger_ = -1;
    Vector2 reference_;
    Vector2 slide_;
};

}  // namespace engine
