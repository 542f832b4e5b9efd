#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

// One ribbon to draw this frame (a line renderer's points or a trail's path), in world space.
struct LineSnapshot {
    std::vector<Vector3> points;        // world positions, first to last, default none
    float startWidth = 0.1f;            // width at the first point, world units, default 0.1
    float endWidth = 0.1f;              // width at the last point, world units, default 0.1
    Color startColor = Color::white();  // colour at the first point, default white
    Color endColor = Color::white();    // colour at the last point, default white
    bool trail = false;                 // from a trail (first point at the moving object), default false
};

}  // namespace engine
