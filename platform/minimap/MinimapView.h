#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/minimap/MinimapIcon.h"

namespace engine {

// A minimap's contents this frame, for drawing.
struct MinimapView {
    bool hasTarget = false;          // a target is followed; without one there are no icons, default false
    Vector3 centre;                  // the target's world position, default origin
    float heading = 0.0f;            // the map's up direction as a world heading, degrees, default 0 (+z)
    Vector2 screenCentre;            // map centre on screen, pixels from the bottom-left, default origin
    float size = 200.0f;             // side of the map on screen, pixels, default 200
    float range = 50.0f;             // world distance from the centre to the edge, default 50
    bool circular = true;            // round map (else square), default true
    std::vector<MinimapIcon> icons;  // scene order, default none
};

}  // namespace engine
