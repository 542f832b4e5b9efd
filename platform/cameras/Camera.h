#pragma once

#include <cstdint>
#include <vector>

#include "platform/cameras/Ray.h"
#include "platform/cameras/ViewportRect.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// What a camera paints before drawing its objects.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumTable<CameraClearFlags> {
    static constexpr const char* name = "clear flags";
    static constexpr std::pair<const char*, CameraClearFlags> entries[] = {
        {"Skybox", CameraClearFlags::Skybox},
        {"SolidColor", CameraClearFlags::SolidColor},
        {"Depth", CameraClearFlags::Depth},
        {"Nothing", CameraClearFlags::Nothing}};
};

// A view into the world from its object's position, looking down the object's +z.
// Screen points are pixels with the origin at the bottom-left of the screen; their z is the distance
// in front of the camera (along its forward axis), in world units.
class Camera : public Behaviour {
  public:
    float fieldOfView = 60.0f;      // vertical, degrees, perspective only, default 60
    bool orthographic = false;      // parallel projection instead of perspective, default false
    float orthographicSize = 5.0f;  // half the view height, world units, orthographic only, default 5
    float nearClipPlane = 0.3f;     // nearest distance drawn, world units, default 0.3
    float farClipPlane = 1000.0f;   // farthest distance drawn, world units, default 1000
    float depth = 0.0f;             // drawing order: lower first, higher on top, default 0
    ViewportRect rect;              // part of the screen drawn into, fractions, default whole screen
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // what is painted first, default the sky
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};         // fill for SolidColor, default dusk blue
    int cullingMask = -1;                                    // bit per layer drawn, default every layer

    static void describe(Describe<Camera>& d);

    // The first enabled camera, in scene order, on an active object tagged "MainCamera"; empty if none.
    static Ref<Camera> main();
    // The camera whose view is being built for drawing; empty outside drawing.
    static Ref<Camera> current();
    // Enabled cameras on active objects, lowest depth first (scene order among equals).
    static std::vector<Camera*> allCameras();

    // Pixels of the screen this camera covers (its rect clamped to the screen).
    float pixelWidth() const;
    float pixelHeight() const;
    // Width over height of the covered pixels; 1 when the camera covers no pixels.
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point, for picking; z of the point is ignored.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    bool drawsLayer(int layer) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    uint64_t registrationOrder() const { return order_; }

  private:
    // The lens values made safe to build a projection from: content may hold any numbers.
    struct Lens {
        float fov, nearClip, farClip, size, aspect;
    };
    Lens lens() const;
    uint64_t order_ = 0;
};

}  // namespace engine
