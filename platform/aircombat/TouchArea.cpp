/*
 * Turns the touches of the current frame into a press, a drag offset and a slide position for one
 * rectangle. OnDragDirection does the tracking: it picks a finger through touchInside, remembers
 * it between calls and refreshes the slide value. It changes state, so calling it twice in a frame
 * gives a smaller second offset.
 */
#include "platform/aircombat/TouchArea.h"

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace engine {

const Touch* TouchArea::touchInside() const {
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        // The finger that started a drag keeps it even when it strays out of the area.
        if (dragging_ && t.fingerId == finger_) return &t;
    }
    // With no tracked finger left, the first live touch inside the area is taken.
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        if (Area.Contains(t.position)) return &t;
    }
    return nullptr;
}

bool TouchArea::OnTouchPress() const {
    for (const Touch& t : Input::touches())
        if ((t.phase == TouchPhase::Began || t.phase == TouchPhase::Stationary) && Area.Contains(t.position))
            return true;
    return false;
}

Vector2 TouchArea::OnDragDirection() {
    const Touch* touch = touchInside();
    if (!touch) {
        dragging_ = false;
        finger_ = -1;
        return Vector2::zero();
    }
    // The size check avoids a division by zero; a finger outside leaves the slide at its last
    // value.
    if (Area.Contains(touch->position) && Area.width > 0.0f && Area.height > 0.0f)
        slide_ = {Mathf::Clamp01((touch->position.x - Area.x) / Area.width),
                  Mathf::Clamp01((touch->position.y - Area.y) / Area.height)};
    // A new finger starts from its own position, so its first offset is zero and the drag does not
    // jump.
    if (!dragging_ || touch->fingerId != finger_) {
        dragging_ = true;
        finger_ = touch->fingerId;
        reference_ = touch->position;
    }
    const Vector2 offset = touch->position - reference_;
    // A finger that moves 8 pixels and then rests reads 8, 4, 2 on successive calls.
    reference_ = reference_ + offset * 0.5f;
    return {offset.x, -offset.y};
}

}  // namespace engine
