#pragma once

namespace engine {

class TypeRegistry;

// Registers the physics components under the names content uses.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
