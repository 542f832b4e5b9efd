/*
 * Sorts a frame's draw items into instance lists that can be drawn in few calls. build drops items
 * outside the view, puts opaque ones into a list per mesh, plain and patterned apart, and collects
 * see-through ones as pointers. Those are then ordered far to near, copied into transparent_ and
 * cut into runs of equal mesh.
 */
#include "app/render/ItemBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace app {
namespace {

InstanceData toInstance(const DrawItem& item) {
    InstanceData instance{};
    std::memcpy(instance.model, item.model.data(), sizeof(instance.model));
    const engine::Color& c = item.color;
    const engine::Color& e = item.emission;
    const float color[4] = {c.r, c.g, c.b, c.a};
    const float emission[4] = {e.r, e.g, e.b, static_cast<float>(item.surface)};
    std::memcpy(instance.color, color, sizeof(color));
    std::memcpy(instance.emission, emission, sizeof(emission));
    return instance;
}

float distanceSquared(const engine::Matrix4x4& model, engine::Vector3 point) {
    // The squared distance sorts the same way as the distance and saves a square root.
    return (model.GetPosition() - point).sqrMagnitude();
}

// A sphere about each unit mesh's origin that holds all of it, in the mesh's own units.
float meshRadius(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cube:
            // Half the diagonal of a cube with side 1 is 0.8660, rounded up here. A radius that is
            // too small would make items vanish at the screen's edge, so these numbers must follow
            // any change to the meshes.
            return 0.867f;
        case PrimitiveMesh::Sphere:
            return 0.501f;
        case PrimitiveMesh::Cylinder:
            return 1.119f;
        case PrimitiveMesh::Capsule:
            return 1.001f;
        case PrimitiveMesh::Cone:
        case PrimitiveMesh::Quad:
            return 0.708f;
        case PrimitiveMesh::Plane:
            break;
    }
    return 14.15f;  // the plane, measured from its corner
}

// The longest axis of the model's scale, so the sphere grows with the item.
float largestScale(const engine::Matrix4x4& model) {
    float largest = 0.0f;
    for (int col = 0; col < 3; ++col) {
        // A column is where the model sends one unit axis, so its length is the scale along it.
        // Scales of 1, 3 and 2 give 3, and a cube's sphere then has radius 2.601.
        const engine::Vector3 axis{model(0, col), model(1, col), model(2, col)};
        largest = std::max(largest, axis.sqrMagnitude());
    }
    return std::sqrt(largest);
}

}  // namespace

ItemBatcher::Frustum ItemBatcher::frustumOf(const float* m) {
    // Rows of the column-major matrix: clip x, y and w are these dotted with the world point.
    const auto row = [m](int r, int k) { return m[k * 4 + r]; };
    // A point is in view sideways when -w <= x <= w, and likewise for y, which gives four planes
    // that are positive inside. Near and far are not tested, so items beyond the far plane are
    // kept.
    Frustum f{};
    const int signs[4][2] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}};  // w + x, w - x, w + y, w - y
    for (int p = 0; p < 4; ++p) {
        const int axis = signs[p][0];
        const float sign = static_cast<float>(signs[p][1]);
        for (int k = 0; k < 4; ++k) f.planes[p][k] = row(3, k) + sign * row(axis, k);
        // With a unit normal the plane equation yields a distance in world units, which holds can
        // compare with a radius.
        const float length = std::sqrt(f.planes[p][0] * f.planes[p][0] + f.planes[p][1] * f.planes[p][1] +
                                       f.planes[p][2] * f.planes[p][2]);
        if (length > 0.0f)
            for (float& v : f.planes[p]) v /= length;
    }
    return f;
}

bool ItemBatcher::Frustum::holds(engine::Vector3 c, float radius) const {
    // A sphere goes only when it lies wholly behind one plane: radius 2.6 at distance -2 stays, at
    // -3 it is dropped. Some spheres near a corner stay although they are out of view, which costs
    // a draw but loses nothing.
    for (const auto& p : planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

void ItemBatcher::build(const std::vector<DrawItem>& items, engine::Vector3 cameraPosition,
                        const float* viewProjection) {
    for (auto& batch : opaque_) {
        batch.clear();
    }
    for (auto& batch : patterned_) {
        batch.clear();
    }
    blended_.clear();
    // A null matrix turns culling off, and the empty frustum is then not consulted.
    const Frustum view = viewProjection ? frustumOf(viewProjection) : Frustum{};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const int mesh = meshIndex(item.mesh);
        // Checked before the mesh kind is used as an array index below.
        if (mesh < 0 || mesh >= kPrimitiveMeshCount) {
            throw std::invalid_argument("render: draw item " + std::to_string(i) + " has unknown mesh kind " +
                                        std::to_string(mesh));
        }
        if (viewProjection &&
            !view.holds(item.model.GetPosition(), meshRadius(item.mesh) * largestScale(item.model))) {
            continue;
        }
        if (item.color.a >= kOpaqueAlpha) {
            auto& batches = item.surface == engine::SurfacePattern::Plain ? opaque_ : patterned_;
            batches[static_cast<std::size_t>(mesh)].push_back(toInstance(item));
        } else if (item.color.a > 0.0f) {
            // Points into the caller's items, so that vector must not change while blended_ is in
            // use. Items with alpha 0 or less reach neither list.
            blended_.push_back(&item);
        }
    }
    sortTransparent(cameraPosition);
    buildRuns();
}

const std::vector<InstanceData>& ItemBatcher::opaque(PrimitiveMesh mesh) const {
    return opaque_.at(static_cast<std::size_t>(meshIndex(mesh)));
}

const std::vector<InstanceData>& ItemBatcher::patterned(PrimitiveMesh mesh) const {
    return patterned_.at(static_cast<std::size_t>(meshIndex(mesh)));
}

void ItemBatcher::sortTransparent(engine::Vector3 cameraPosition) {
    // Stable, so equally distant items keep the order the caller gave.
    std::stable_sort(blended_.begin(), blended_.end(), [&](const DrawItem* a, const DrawItem* b) {
        return distanceSquared(a->model, cameraPosition) > distanceSquared(b->model, cameraPosition);
    });
    transparent_.clear();
    for (const DrawItem* item : blended_) {
        transparent_.push_back(toInstance(*item));
    }
}

void ItemBatcher::buildRuns() {
    runs_.clear();
    for (std::size_t i = 0; i < blended_.size(); ++i) {
        const PrimitiveMesh mesh = blended_[i]->mesh;
        // Only neighbours are joined, since merging further would break the far-to-near order.
        // Cube, cube, quad, cube gives three runs: start 0 count 2, start 2 count 1, start 3 count
        // 1. The starts also index transparent_, which has the same order.
        if (runs_.empty() || runs_.back().mesh != mesh) {
            runs_.push_back({mesh, static_cast<int>(i), 0});
        }
        ++runs_.back().count;
    }
}

}  // namespace app
