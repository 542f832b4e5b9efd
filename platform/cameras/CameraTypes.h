#pragma once

namespace engine {

class TypeRegistry;

// Cameras and camera effects under their content names.
void registerCameraTypes(TypeRegistry& registry);

}  // namespace engine
