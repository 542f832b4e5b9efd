#pragma once

namespace engine {

class TypeRegistry;

// Particle systems under their content name.
void registerParticleTypes(TypeRegistry& registry);

}  // namespace engine
