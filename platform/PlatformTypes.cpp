/*
 * Fills the global type registry with the components of each platform service, by calling one
 * registration function per service. A static flag lets the work run once per process, however
 * many callers there are.
 */
#include "platform/PlatformTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/cameras/CameraTypes.h"
#include "platform/character/CharacterTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/minimap/MinimapTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/rendering/RenderingTypes.h"
#include "platform/ui/UiTypes.h"

namespace engine {

void RegisterPlatformTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations rather than after, so a call made from inside one of them would
    // return at once instead of starting over.
    done = true;
    [[maybe_unused]] TypeRegistry& registry = TypeRegistry::global();
    // One line per service folder, each registering its components:
    registerRenderingTypes(registry);
    registerCameraTypes(registry);
    registerMinimapTypes(registry);
    registerUiTypes(registry);
    registerAnimationTypes(registry);
    registerAudioTypes(registry);
    registerParticleTypes(registry);
    registerNavigationTypes(registry);
    registerPhysicsTypes(registry);
    registerCharacterTypes(registry);
}

}  // namespace engine
