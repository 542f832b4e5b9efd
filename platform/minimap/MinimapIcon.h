#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace engine {

class MinimapItem;

// One icon to draw on the map this frame.
struct MinimapIcon {
    const MinimapItem* item = nullptr;  // source, valid until the frame ends, default none
    Vector2 position;              // from the map's centre, pixels, x right, y up the map, default centre
    float size = 0.0f;             // icon size, pixels, default 0
    Color color = Color::white();  // default white
    float heading = 0.0f;          // the object's facing, degrees clockwise from map up, default 0
    bool pinnedToEdge = false;     // the object is beyond the map's edge, default false
};

}  // namespace engine
