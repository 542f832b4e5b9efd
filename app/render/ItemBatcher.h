#pragma once

#include <array>
#include <vector>

#include "app/render/InstanceData.h"
#include "app/render/RenderFrame.h"

namespace app {

// A stretch of consecutive blended instances that share a mesh, drawn in one call.
struct TransparentRun {
    PrimitiveMesh mesh = PrimitiveMesh::Cube;  // default Cube
    int first = 0;                             // index into ItemBatcher::transparent(), default 0
    int count = 0;                             // instances, default 0
};

// Splits a pass's items into per-mesh opaque batches (plain ones apart from those with a painted
// surface pattern, which take a dearer program) and a far-to-near list of blended ones, leaving
// out what lies wholly outside the camera's view when its view-projection is given. Buffers are kept
// between frames so a steady scene allocates nothing.
class ItemBatcher {
  public:
    // Throws std::invalid_argument naming the item when its mesh kind is unknown. viewProjection is a
    // column-major world-to-clip matrix, or none to keep every item.
    void build(const std::vector<DrawItem>& items, engine::Vector3 cameraPosition,
               const float* viewProjection = nullptr);

    const std::vector<InstanceData>& opaque(PrimitiveMesh mesh) const;     // plain surface
    const std::vector<InstanceData>& patterned(PrimitiveMesh mesh) const;  // any other surface
    const std::vector<InstanceData>& transparent() const { return transparent_; }
    const std::vector<TransparentRun>& transparentRuns() const { return runs_; }

    // Opacity at or above which an item is drawn without blending.
    static constexpr float kOpaqueAlpha = 0.999f;

  private:
    // The four side planes of the view, normalised, inside where a x + b y + c z + d >= 0; a point
    // behind the camera is outside two of them.
    struct Frustum {
        float planes[4][4];
        bool holds(engine::Vector3 centre, float radius) const;
    };
    static Frustum frustumOf(const float* viewProjection);

    void sortTransparent(engine::Vector3 cameraPosition);
    void buildRuns();

    std::array<std::vector<InstanceData>, kPrimitiveMeshCount> opaque_;
    std::array<std::vector<InstanceData>, kPrimitiveMeshCount> patterned_;
    std::vector<const DrawItem*> blended_;
    std::vector<InstanceData> transparent_;
    std::vector<TransparentRun> runs_;
};

}  // namespace app
