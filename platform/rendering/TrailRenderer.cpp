/*
 * Records where an object has been and returns that path as ribbon points, newest first. OnEnable
 * takes the first sample, and RenderSystem takes one more each frame after the late updates.
 * Points are stored oldest first, so expired ones leave from the front.
 */
#include "platform/rendering/TrailRenderer.h"
#include "platform/core/Describe.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/rendering/RenderSystem.h"

namespace engine {

void TrailRenderer::describe(Describe<TrailRenderer>& d) {
    d.field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("emitting", &TrailRenderer::emitting)
        .method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::sample(Vector3 position, int64_t timeNs) {
    const int64_t lifeNs = Clock::fromFloatSeconds(time > 0.0f ? time : 0.0f);
    while (!points_.empty() && timeNs - points_.front().timeNs > lifeNs) points_.pop_front();
    head_ = position;
    hasHead_ = true;
    // Expiry has already run, so a trail that stops emitting still fades away.
    if (!emitting) return;
    const float minDistance = minVertexDistance > 0.0f ? minVertexDistance : 0.0f;
    // A distance of zero or less records a point on every sample, even at rest.
    if (points_.empty() || Vector3::Distance(points_.back().position, position) >= minDistance)
        points_.push_back({position, timeNs});
}

std::vector<Vector3> TrailRenderer::positions() const {
    std::vector<Vector3> out;
    if (points_.empty()) return out;
    out.reserve(points_.size() + 1);
    // The ribbon always starts at the object, even between recorded points.
    if (hasHead_ && emitting && points_.back().position != head_) out.push_back(head_);
    // Recorded A then B, with the object now at C, gives C, B, A.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) out.push_back(it->position);
    return out;
}

void TrailRenderer::Clear() {
    points_.clear();
    hasHead_ = false;
}

void TrailRenderer::Awake() { order_ = ComponentList<TrailRenderer>::nextOrder(); }

void TrailRenderer::OnEnable() {
    Engine::current().system<RenderSystem>().add(*this);
    // Sampling at once starts the trail where the object was enabled, not where it is after its
    // first update.
    sample(transform().position(), Engine::current().clock().frameTimeNs());
}

// A trail switched off and on again starts afresh rather than drawing a line across the gap.
void TrailRenderer::OnDisable() {
    Engine::current().system<RenderSystem>().remove(*this);
    Clear();
}

void TrailRenderer::OnDestroy() { Engine::current().system<RenderSystem>().remove(*this); }

}  // namespace engine
