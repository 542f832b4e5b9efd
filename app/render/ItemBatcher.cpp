#include "app/render/ItemBatcher.h"

#include <algorithm>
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
    const float emission[4] = {e.r, e.g, e.b, e.a};
    std::memcpy(instance.color, color, sizeof(color));
    std::memcpy(instance.emission, emission, sizeof(emission));
    return instance;
}

float distanceSquared(const engine::Matrix4x4& model, engine::Vector3 point) {
    return (model.GetPosition() - point).sqrMagnitude();
}

}  // namespace

void ItemBatcher::build(const std::vector<DrawItem>& items, engine::Vector3 cameraPosition) {
    for (auto& batch : opaque_) {
        batch.clear();
    }
    blended_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const int mesh = meshIndex(item.mesh);
        if (mesh < 0 || mesh >= kPrimitiveMeshCount) {
            throw std::invalid_argument("render: draw item " + std::to_string(i) + " has unknown mesh kind " +
                                        std::to_string(mesh));
        }
        if (item.color.a >= kOpaqueAlpha) {
            opaque_[static_cast<std::size_t>(mesh)].push_back(toInstance(item));
        } else if (item.color.a > 0.0f) {
            blended_.push_back(&item);
        }
    }
    sortTransparent(cameraPosition);
    buildRuns();
}

const std::vector<InstanceData>& ItemBatcher::opaque(PrimitiveMesh mesh) const {
    return opaque_.at(static_cast<std::size_t>(meshIndex(mesh)));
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
        if (runs_.empty() || runs_.back().mesh != mesh) {
            runs_.push_back({mesh, static_cast<int>(i), 0});
        }
        ++runs_.back().count;
    }
}

}  // namespace app
