/*
 * Holds the editable point list of a ribbon and turns it into world positions when a frame is
 * captured. Points are stored exactly as given, so useWorldSpace only matters on reading, in
 * worldPositions. Between OnEnable and OnDisable the component is listed in RenderSystem, under
 * the order taken in Awake.
 */
#include "platform/rendering/LineRenderer.h"
#include "platform/core/Describe.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/rendering/RenderSystem.h"

namespace engine {

void LineRenderer::describe(Describe<LineRenderer>& d) {
    d.field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0)
        throw std::invalid_argument("LineRenderer on '" + objectPath() + "': position count " +
                                    std::to_string(count) + " is negative");
    // The cast is only sound after the check above: -1 as size_t would be a huge size.
    positions.resize(static_cast<size_t>(count));
}

// Shared by the getter and setter; what names the caller in the message. With 3 points, index 3
// throws and reports "outside 0..2 (3 points)".
void LineRenderer::checkIndex(int index, const char* what) const {
    if (index >= 0 && index < positionCount()) return;
    throw std::out_of_range("LineRenderer." + std::string(what) + " on '" + objectPath() + "': index " +
                            std::to_string(index) + " is outside 0.." + std::to_string(positionCount() - 1) +
                            " (" + std::to_string(positionCount()) + " points)");
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    checkIndex(index, "SetPosition");
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    checkIndex(index, "GetPosition");
    return positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::worldPositions() const {
    // World points are returned as a copy, untouched by the object's transform.
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    // TransformPoint runs on each call, so local points follow the object as it moves.
    for (const Vector3& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}

void LineRenderer::Awake() { order_ = ComponentList<LineRenderer>::nextOrder(); }
void LineRenderer::OnEnable() { Engine::current().system<RenderSystem>().add(*this); }
void LineRenderer::OnDisable() { Engine::current().system<RenderSystem>().remove(*this); }
// Removes again on destruction, so the system's list does not keep a pointer to a destroyed
// component.
void LineRenderer::OnDestroy() { Engine::current().system<RenderSystem>().remove(*this); }

}  // namespace engine
