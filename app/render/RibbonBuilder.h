#pragma once

#include <cstdint>
#include <vector>

#include "app/render/RenderFrame.h"

namespace app {

// One corner of a ribbon.
struct RibbonVertex {
    float position[3];  // world units
    float color[4];     // rgba
};

// Turns line strips into triangles that keep their full width towards the camera.
// All strips of a pass go into one vertex and index list so they draw in one call.
class RibbonBuilder {
  public:
    void build(const std::vector<LineStrip>& lines, engine::Vector3 cameraPosition);

    const std::vector<RibbonVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Strips that had at least two points and a positive width.
    int stripCount() const { return strips_; }

  private:
    void addStrip(const LineStrip& line, engine::Vector3 cameraPosition);
    static engine::Vector3 tangentAt(const std::vector<engine::Vector3>& points, std::size_t i);

    std::vector<RibbonVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    int strips_ = 0;
};

}  // namespace app
