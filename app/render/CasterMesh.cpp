/*
 * Gathers shadow casters into one triangle list in world space. The constructor welds each
 * primitive once; after that, clear starts a new list and each add appends the placed corners and
 * chosen triangles of one mesh's instances.
 */
#include "app/render/CasterMesh.h"

#include <map>
#include <tuple>

#include "app/render/PrimitiveMeshBuilder.h"

namespace app {

CasterMesh::CasterMesh() {
    for (int i = 0; i < kPrimitiveMeshCount; ++i)
        shapes_[static_cast<std::size_t>(i)] = weld(static_cast<PrimitiveMesh>(i));
}

CasterMesh::Shape CasterMesh::weld(PrimitiveMesh mesh) {
    const MeshData data = PrimitiveMeshBuilder::build(mesh);
    // Positions must match exactly to merge; corners that differ in the last bit stay separate.
    std::map<std::tuple<float, float, float>, std::uint32_t> corners;
    std::vector<std::uint32_t> remap(data.vertices.size());
    Shape shape;
    for (std::size_t i = 0; i < data.vertices.size(); ++i) {
        const float* p = data.vertices[i].position;
        // The number offered is the next free corner. If the position is already known, emplace
        // ignores it and returns the earlier entry.
        const auto [at, added] = corners.emplace(std::make_tuple(p[0], p[1], p[2]),
                                                 static_cast<std::uint32_t>(shape.positions.size() / 3));
        if (added) shape.positions.insert(shape.positions.end(), {p[0], p[1], p[2]});
        remap[i] = at->second;
    }
    shape.indices.reserve(data.indices.size());
    for (std::uint32_t index : data.indices) shape.indices.push_back(remap[index]);
    return shape;
}

void CasterMesh::clear() {
    positions_.clear();
    indices_.clear();
}

void CasterMesh::add(PrimitiveMesh mesh, const std::vector<InstanceData>& instances,
                     const float lightTravel[3]) {
    const Shape& shape = shapes_[static_cast<std::size_t>(meshIndex(mesh))];
    const std::size_t corners = shape.positions.size() / 3;
    for (const InstanceData& instance : instances) {
        const float* m = instance.model;  // column-major
        // Shape indices count from 0, so each instance shifts them by the corners already stored:
        // a second cube after a first starts at 8.
        const auto base = static_cast<std::uint32_t>(positions_.size() / 3);
        for (std::size_t c = 0; c < corners; ++c) {
            const float x = shape.positions[c * 3];
            const float y = shape.positions[c * 3 + 1];
            const float z = shape.positions[c * 3 + 2];
            positions_.insert(positions_.end(),
                              {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                               m[2] * x + m[6] * y + m[10] * z + m[14]});
        }
        // Taken only after the corners are inserted, because growing the vector may move its
        // storage.
        const float* p = positions_.data() + static_cast<std::size_t>(base) * 3;
        for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
            const float* a = p + shape.indices[t] * 3;
            const float* b = p + shape.indices[t + 1] * 3;
            const float* c = p + shape.indices[t + 2] * 3;
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            // The outward normal, cross(b - a, c - a), along the light's travel: turned away from it.
            const float facing = (u[1] * v[2] - u[2] * v[1]) * lightTravel[0] +
                                 (u[2] * v[0] - u[0] * v[2]) * lightTravel[1] +
                                 (u[0] * v[1] - u[1] * v[0]) * lightTravel[2];
            // Only the sign matters, so lightTravel need not have unit length. With light going
            // straight down, a box keeps its underside and loses its top; edge-on and zero-area
            // triangles go too. Corners of dropped triangles stay in positions_, which keeps the
            // numbering simple.
            if (facing > 0.0f) {
                indices_.insert(indices_.end(), {base + shape.indices[t], base + shape.indices[t + 1],
                                                 base + shape.indices[t + 2]});
            }
        }
    }
}

}  // namespace app
