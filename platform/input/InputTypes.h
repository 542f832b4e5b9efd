#pragma once

namespace engine {

class TypeRegistry;

// The input components under the names content uses.
void registerInputTypes(TypeRegistry& registry);

}  // namespace engine
