/*
 * Binds the audio component classes to string names in the registry passed in; Bootstrap runs it
 * once per process.
 */
#include "platform/audio/AudioTypes.h"
#include "platform/core/Describe.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void registerAudioTypes(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
}

}  // namespace engine
