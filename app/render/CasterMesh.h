#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/render/InstanceData.h"
#include "app/render/PrimitiveMesh.h"

namespace app {

// A frame's shadow casters as one world-space triangle list, so the light's pass is one plain
// draw. Software GL pays for every instance of an instanced draw on its own; placing the corners
// here costs less than that. Corners shared between faces are kept once (a cube has 8).
class CasterMesh {
  public:
    CasterMesh();

    void clear();
    // Keeps only the triangles turned away from the light (travelling along `lightTravel`): those
    // are the ones the map holds, and sending fewer saves the software rasteriser their setup.
    void add(PrimitiveMesh mesh, const std::vector<InstanceData>& instances, const float lightTravel[3]);

    const std::vector<float>& positions() const { return positions_; }      // x, y, z per corner, world
    const std::vector<std::uint32_t>& indices() const { return indices_; }  // three per triangle

    // The unit mesh with shared corners, object space.
    struct Shape {
        std::vector<float> positions;
        std::vector<std::uint32_t> indices;
    };
    static Shape weld(PrimitiveMesh mesh);

  private:
    std::array<Shape, kPrimitiveMeshCount> shapes_;
    std::vector<float> positions_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace app
