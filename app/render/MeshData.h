#pragma once

#include <cstdint>
#include <vector>

namespace app {

// One vertex of a primitive mesh: object-space position and unit normal.
struct MeshVertex {
    float position[3];  // object space, units
    float normal[3];    // unit length, object space
};

// CPU copy of a triangle mesh. Triangles wind so that cross(b - a, c - a) points outwards.
struct MeshData {
    std::vector<MeshVertex> vertices;    // default empty
    std::vector<std::uint32_t> indices;  // three per triangle, default empty
};

}  // namespace app
