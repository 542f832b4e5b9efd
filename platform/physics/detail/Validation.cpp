/*
 * Turns away bad physics input by throwing std::invalid_argument, its message built from a field
 * name and a reason. Small checks of one value each do the work, and the requireValid overloads
 * run them over a description field by field, so the first bad field in order is the one reported.
 * The descriptions are only read: nothing in them is clamped or normalised.
 */
#include "platform/physics/detail/Validation.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/UnitRotation.h"

namespace engine::detail {
namespace {

// Being noreturn, it lets requireRotation dereference its optional straight after the check.
[[noreturn]] void fail(const char* field, const std::string& what) {
    throw std::invalid_argument(std::string("physics: ") + field + " " + what);
}

// Zero fails here, and infinity, though greater than zero, is caught by the finite test.
void requirePositive(float value, const char* field) {
    if (!std::isfinite(value) || !(value > 0)) fail(field, "must be positive, got " + std::to_string(value));
}

}  // namespace

void requireFinite(Vector3 v, const char* field) {
    if (!isFinite(v)) fail(field, "is not finite");
}

// Check and conversion in one: (0, 0, 0, 2) comes back as (0, 0, 0, 1).
btQuaternion requireRotation(Quaternion q, const char* field) {
    const auto unit = unitRotation(q);
    if (!unit) fail(field, "is zero or not finite");
    return *unit;
}

void requireLayer(int layer, const char* field) {
    if (layer < 0 || layer >= kPhysicsLayerCount) {
        fail(field, std::to_string(layer) + " is outside 0.." + std::to_string(kPhysicsLayerCount - 1));
    }
}

// NaN is not less than zero, so the sign test alone would let it through.
void requireNonNegative(float value, const char* field) {
    if (!std::isfinite(value) || value < 0) fail(field, "must be zero or more, got " + std::to_string(value));
}

void requireValid(const BodyDesc& desc) {
    requireFinite(desc.position, "body position");
    // Only the check counts here; the unit quaternion is dropped and desc keeps its rotation as
    // given.
    requireRotation(desc.rotation, "body rotation");
    requireNonNegative(desc.mass, "body mass");
    requireLayer(desc.layer, "body layer");
    requireNonNegative(desc.drag, "body drag");
    requireNonNegative(desc.angularDrag, "body angular drag");
    requireNonNegative(desc.friction, "body friction");
    requireNonNegative(desc.restitution, "body restitution");
}

void requireValid(const CharacterSettings& settings) {
    requirePositive(settings.radius, "character radius");
    requirePositive(settings.height, "character height");
    requireNonNegative(settings.stepOffset, "character step offset");
    requireNonNegative(settings.skinWidth, "character skin width");
    const float slope = settings.slopeLimitDegrees;
    // Both ends are allowed, so exactly 0 and exactly 90 pass.
    if (!std::isfinite(slope) || slope < 0 || slope > 90)
        fail("character slope limit", "must be within 0..90 degrees");
}

void requireValid(const VehicleTuning& tuning) {
    requirePositive(tuning.wheelRadius, "vehicle wheel radius");
    requirePositive(tuning.suspensionRestLength, "vehicle suspension rest length");
    requirePositive(tuning.suspensionStiffness, "vehicle suspension stiffness");
    requireNonNegative(tuning.suspensionCompression, "vehicle suspension compression");
    requireNonNegative(tuning.suspensionRelaxation, "vehicle suspension relaxation");
    requireNonNegative(tuning.frictionSlip, "vehicle friction slip");
    requireNonNegative(tuning.rollInfluence, "vehicle roll influence");
}

void requireValid(const VehicleDesc& desc) {
    // ChassisVehicle divides the brake force by the number of wheels and reads the grip from wheel
    // 0, so it needs at least one.
    if (desc.wheels.empty()) fail("vehicle wheels", "must not be empty");
    for (const WheelDesc& w : desc.wheels) requireFinite(w.connection, "vehicle wheel connection");
    requireValid(desc.tuning);
}

// Steering and drive may take either sign and need only be finite; the brake force is a magnitude,
// so a negative one is refused.
void requireValid(const VehicleControls& controls) {
    if (!std::isfinite(controls.steerAngle)) fail("vehicle steer angle", "is not finite");
    if (!std::isfinite(controls.driveForce)) fail("vehicle drive force", "is not finite");
    requireNonNegative(controls.brakeForce, "vehicle brake force");
}

}  // namespace engine::detail
