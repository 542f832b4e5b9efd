#pragma once

namespace engine {

class TypeRegistry;

// Renderers, lights and scene lighting under their content names.
void registerRenderingTypes(TypeRegistry& registry);

}  // namespace engine
