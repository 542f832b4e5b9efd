#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/rendering/CameraSnapshot.h"
#include "platform/rendering/FrameSnapshot.h"
#include "platform/rendering/LightingSnapshot.h"

namespace engine {

class Camera;
class Engine;
class Transform;

// What the window needs to draw a frame, read off the current state of the scene: per camera the
// enabled renderers on active objects (in scene order) with their world matrices and material values,
// lines and trails, the camera's matrices and effects; and the scene's lighting. Plain values only,
// so the window converts them to its own frame without touching engine objects.
class RenderScene {
  public:
    // Every enabled camera on an active object, lowest depth first. Camera::current() names each
    // camera while its part is built. The engine must be the current one.
    static FrameSnapshot Capture(Engine& engine);
    static CameraSnapshot CaptureCamera(Camera& camera);
    static LightingSnapshot CaptureLighting(Engine& engine);

    // Object to world, composed through every parent (exact under non-uniform parent scale).
    static Matrix4x4 worldMatrix(const Transform& transform);
};

}  // namespace engine
