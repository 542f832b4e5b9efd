/*
 * Holds an upright capsule's size and walking limits and hands each move to the physics system.
 * The setters reject bad values through require before storing anything, then call shapeChanged.
 * The fields registered in describe bind straight to the members, past those checks, so
 * scaledSettings brings the walking limits back into range when it prepares the values for the
 * world.
 */
#include "platform/physics/CharacterController.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

// center is registered by itself because the Collider description is not inherited here, which
// leaves isTrigger out of the fields.
void CharacterController::describe(Describe<CharacterController>& d) {
    d.field("center", &CharacterController::center_);
    d.field("radius", &CharacterController::radius_);
    d.field("height", &CharacterController::height_);
    d.field("slopeLimit", &CharacterController::slopeLimit_);
    d.field("stepOffset", &CharacterController::stepOffset_);
    d.field("skinWidth", &CharacterController::skinWidth_);
}

void CharacterController::require(bool valid, const char* setting, float value) const {
    if (!valid)
        throw std::invalid_argument("CharacterController." + std::string(setting) + " " +
                                    std::to_string(value) + " is not allowed on '" + objectPath() + "'");
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    // The system pointer is null while the collider is not registered; this path returns None
    // without writing flags_ or velocity_.
    if (!physicsSystem()) {
        Debug::LogError("CharacterController.Move on '" + objectPath() +
                        "': the controller is disabled or its object inactive");
        return CollisionFlags::None;
    }
    return physicsSystem()->moveController(*this, motion);
}

void CharacterController::SetRadius(float metres) {
    // NaN already fails the comparison; isfinite is what also keeps infinity out. A throw leaves
    // the old radius in place.
    require(std::isfinite(metres) && metres > 0, "radius", metres);
    radius_ = metres;
    shapeChanged();
}

void CharacterController::SetHeight(float metres) {
    require(std::isfinite(metres) && metres > 0, "height", metres);
    height_ = metres;
    shapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
    require(std::isfinite(degrees) && degrees >= 0 && degrees <= 90, "slopeLimit", degrees);
    slopeLimit_ = degrees;
    shapeChanged();
}

void CharacterController::SetStepOffset(float metres) {
    require(std::isfinite(metres) && metres >= 0, "stepOffset", metres);
    stepOffset_ = metres;
    shapeChanged();
}

void CharacterController::SetSkinWidth(float metres) {
    require(std::isfinite(metres) && metres >= 0, "skinWidth", metres);
    skinWidth_ = metres;
    shapeChanged();
}

CharacterSettings CharacterController::scaledSettings() const {
    const Vector3 s = transform().lossyScale();
    CharacterSettings out;
    out.radius = extent(radius_ * std::max(std::fabs(s.x), std::fabs(s.z)));
    out.height = std::max(extent(height_ * std::fabs(s.y)), 2.0f * out.radius);
    // Content may hold values the world refuses: keep them in its range.
    out.slopeLimitDegrees = std::isfinite(slopeLimit_) ? std::clamp(slopeLimit_, 0.0f, 90.0f) : 45.0f;
    // std::max(NaN, 0.0f) would return NaN, hence the finite test first; -0.2 becomes 0.
    out.stepOffset = std::isfinite(stepOffset_) ? std::max(stepOffset_, 0.0f) : 0.0f;
    out.skinWidth = std::isfinite(skinWidth_) ? std::max(skinWidth_, 0.0f) : 0.0f;
    return out;
}

Vector3 CharacterController::worldCentre() const { return transform().TransformPoint(center_); }

// Repeats the radius and height arithmetic of scaledSettings, so the two must change together. No
// turn is passed because the world's capsules already run along y.
ShapeDesc CharacterController::scaledShape(Vector3 s) const {
    const float radius = extent(radius_ * std::max(std::fabs(s.x), std::fabs(s.z)));
    return ShapeDesc::capsule(radius, std::max(extent(height_ * std::fabs(s.y)), 2.0f * radius))
        .at(Vector3::Scale(center_, s));
}

}  // namespace engine
