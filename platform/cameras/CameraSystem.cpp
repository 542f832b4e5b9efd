/*
 * Holds the list of enabled cameras, filled and emptied by Camera's own hooks, and the current
 * camera, which CurrentCameraScope sets and later restores.
 */
#include "platform/cameras/CameraSystem.h"

#include "platform/cameras/Camera.h"
#include "platform/core/Engine.h"

namespace engine {

void CameraSystem::add(Camera& camera) { cameras_.add(camera, camera.registrationOrder()); }
void CameraSystem::remove(const Camera& camera) { cameras_.remove(camera); }
std::vector<Camera*> CameraSystem::cameras() const { return cameras_.live(); }
Camera* CameraSystem::current() const { return current_.get(); }
void CameraSystem::setCurrent(Camera* camera) { current_ = Ref<Camera>(camera); }

}  // namespace engine
