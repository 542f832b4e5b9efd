/*
 * Saves the system's current camera before replacing it and puts it back on destruction, so nested
 * scopes return to each outer camera in turn.
 */
#include "platform/cameras/CurrentCameraScope.h"

#include "platform/cameras/Camera.h"
#include "platform/cameras/CameraSystem.h"
#include "platform/core/Engine.h"

namespace engine {

CurrentCameraScope::CurrentCameraScope(Camera& camera)
    : system_(Engine::current().system<CameraSystem>()), previous_(system_.current()) {
    system_.setCurrent(&camera);
}

CurrentCameraScope::~CurrentCameraScope() { system_.setCurrent(previous_.get()); }

}  // namespace engine
