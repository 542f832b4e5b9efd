#pragma once

namespace engine {

class TypeRegistry;

// Audio sources and the listener under their content names.
void registerAudioTypes(TypeRegistry& registry);

}  // namespace engine
