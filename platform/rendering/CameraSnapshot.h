#pragma once

#include <vector>

#include "platform/cameras/Camera.h"
#include "platform/cameras/ViewportRect.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/rendering/LineSnapshot.h"
#include "platform/rendering/MeshSnapshot.h"

namespace engine {

// What one camera draws this frame, and how.
struct CameraSnapshot {
    const Camera* camera = nullptr;  // source, valid until the frame ends, default none
    Matrix4x4 view;                  // world to camera (looking down +z), default identity
    Matrix4x4 projection;            // camera to clip space, default identity
    Vector3 position;                // camera position, world units, default origin
    Quaternion rotation;             // camera rotation, default identity
    ViewportRect viewport;           // screen part, fractions clamped to 0..1, default all
    float depth = 0.0f;              // drawing order, lower first, default 0
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // what is painted first, default the sky
    Color background = Color::black();                       // fill for SolidColor, default black
    float motionBlur = 0.0f;                                 // 0..1 share of the old image kept, default 0
    Vector2 shake;                     // picture offset, fractions of the view height, default 0
    std::vector<MeshSnapshot> meshes;  // scene order, default none
    std::vector<LineSnapshot> lines;   // line renderers, then trails, scene order, default none
};

}  // namespace engine
