#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace engine {

class GameObject;

// What a UI element is told about the pointer with each event.
struct PointerEventData {
    static constexpr int kMousePointer = -1;
    static constexpr int kKeyPointer = -2;  // a click made by a button's shortcut key

    int pointerId = 0;             // the touch's finger id, kMousePointer or kKeyPointer; default 0
    Vector2 position;              // pixels, origin bottom-left
    Vector2 delta;                 // pixels moved since the previous event, default (0, 0)
    Vector2 pressPosition;         // where the pointer went down, pixels
    Ref<GameObject> pointerPress;  // the element that took the press, if any
};

}  // namespace engine
