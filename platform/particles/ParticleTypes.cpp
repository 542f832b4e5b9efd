/*
 * Makes ParticleSystem known to the type registry under the name that content uses.
 */
#include "platform/particles/ParticleTypes.h"
#include "platform/core/Describe.h"

#include "platform/core/TypeRegistry.h"
#include "platform/particles/ParticleSystem.h"

namespace engine {

void registerParticleTypes(TypeRegistry& registry) { registry.add<ParticleSystem>("ParticleSystem"); }

}  // namespace engine
