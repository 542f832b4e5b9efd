#pragma once

#include <array>

#include "app/render/InstanceData.h"
#include "app/render/PrimitiveMesh.h"

namespace app {

// The unit primitives on the GPU, each with a per-instance attribute stream.
// Needs a current GL context for its whole life.
class MeshLibrary {
  public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Uploads the instances and draws them all in one call; the caller binds the program.
    void drawInstanced(PrimitiveMesh mesh, const InstanceData* instances, int count);

  private:
    struct GpuMesh {
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        unsigned int instanceBuffer = 0;
        int indexCount = 0;
    };

    static GpuMesh upload(PrimitiveMesh mesh);

    std::array<GpuMesh, kPrimitiveMeshCount> meshes_{};
};

}  // namespace app
