#pragma once

#include "app/render/MeshData.h"
#include "app/render/PrimitiveMesh.h"

namespace app {

// Builds the unit primitives, all centred at the origin: cube 1x1x1, sphere diameter 1,
// cylinder and capsule height 2 and diameter 1 along y, plane 10x10 in xz facing +y,
// cone height 1 along +y with a base of diameter 1, quad 1x1 in xy facing -z.
class PrimitiveMeshBuilder {
  public:
    static MeshData build(PrimitiveMesh mesh);

    static MeshData cube();
    static MeshData sphere(int segments = 24, int rings = 16);
    static MeshData cylinder(int segments = 24);
    static MeshData capsule(int segments = 24, int capRings = 8);
    static MeshData plane();
    static MeshData cone(int segments = 24);
    static MeshData quad();
};

}  // namespace app
