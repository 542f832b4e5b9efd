/*
 * Offers checks at two levels: single values, reported under a field name the caller passes in,
 * and whole descriptions, where requireValid supplies the names itself.
 */
#pragma once

#include <LinearMath/btQuaternion.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BodyDesc.h"
#include "platform/physics/CharacterSettings.h"
#include "platform/physics/VehicleControls.h"
#include "platform/physics/VehicleDesc.h"

namespace engine::detail {

// Checks on values coming into the physics world. Each throws std::invalid_argument naming the field.
void requireFinite(Vector3 v, const char* field);
// The one check with a result: q scaled to unit length.
btQuaternion requireRotation(Quaternion q, const char* field);
void requireLayer(int layer, const char* field);
void requireNonNegative(float value, const char* field);
void requireValid(const BodyDesc& desc);
void requireValid(const CharacterSettings& settings);
void requireValid(const VehicleTuning& tuning);
// Covers desc.tuning too, through the overload above.
void requireValid(const VehicleDesc& desc);
void requireValid(const VehicleControls& controls);

}  // namespace engine::detail
