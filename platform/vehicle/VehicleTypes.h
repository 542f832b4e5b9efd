#pragma once

namespace engine {

class TypeRegistry;

// The vehicle components under their content names.
void registerVehicleTypes(TypeRegistry& registry);

}  // namespace engine
