#pragma once

#include "platform/core/Ref.h"

namespace engine {

class Camera;
class CameraSystem;

// Marks a camera as the one being drawn (Camera::current) while it lives, then restores the previous.
class CurrentCameraScope {
  public:
    explicit CurrentCameraScope(Camera& camera);
    ~CurrentCameraScope();
    CurrentCameraScope(const CurrentCameraScope&) = delete;
    CurrentCameraScope& operator=(const CurrentCameraScope&) = delete;

  private:
    CameraSystem& system_;
    Ref<Camera> previous_;
};

}  // namespace engine
