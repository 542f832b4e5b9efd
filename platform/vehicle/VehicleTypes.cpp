/*
 * Adds the Vehicle component to the type registry under the name "Vehicle".
 */
#include "platform/vehicle/VehicleTypes.h"
#include "platform/core/Describe.h"

#include "platform/core/TypeRegistry.h"
#include "platform/vehicle/Vehicle.h"

namespace engine {

void registerVehicleTypes(TypeRegistry& registry) { registry.add<Vehicle>("Vehicle"); }

}  // namespace engine
