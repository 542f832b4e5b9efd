#include "platform/physics/Collider.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

namespace {
// Smallest half size or radius given to the world; a collider scaled to nothing still has a body.
constexpr float kMinExtent = 1e-4f;
}  // namespace

Collider::~Collider() {
    // OnDisable normally unregisters; this only guards against a collider freed without it.
    if (system_) system_->forgetCollider(*this);
}

void Collider::describe(Describe<Collider>& d) {
    d.field("isTrigger", &Collider::isTrigger_);
    d.field("center", &Collider::center_);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::SetCenter(Vector3 center) {
    requireFinite(center, "center");
    center_ = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // A collider that joined since the last query has not been given its body yet.
    if (homeless_ && system_) system_->flush();
    return attached_;
}

void Collider::OnEnable() { Engine::current().system<PhysicsSystem>().addCollider(*this); }

void Collider::OnDisable() {
    if (system_) system_->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (system_) system_->colliderChanged(*this);
}

void Collider::requireFinite(Vector3 value, const char* setting) const {
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return;
    throw std::invalid_argument(typeInfo().name + "." + setting + " must be finite");
}

void Collider::requireFinite(float value, const char* setting) const {
    if (std::isfinite(value)) return;
    throw std::invalid_argument(typeInfo().name + "." + setting + " must be finite");
}

float Collider::extent(float scaled) { return std::max(std::fabs(scaled), kMinExtent); }

}  // namespace engine
