/*
 * Gives the registry the camera components and their string names. Bootstrap runs it once per
 * process, before creating the services, so the names are known by the time SceneManager loads
 * content.
 */
#include "platform/cameras/CameraTypes.h"
#include "platform/core/Describe.h"

#include "platform/cameras/Camera.h"
#include "platform/cameras/CameraShake.h"
#include "platform/cameras/FollowCamera.h"
#include "platform/cameras/MotionBlur.h"
#include "platform/cameras/MouseAim.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void registerCameraTypes(TypeRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<MotionBlur>("MotionBlur");
    registry.add<FollowCamera>("FollowCamera");
    registry.add<CameraShake>("CameraShake");
    registry.add<MouseAim>("MouseAim");
}

}  // namespace engine
