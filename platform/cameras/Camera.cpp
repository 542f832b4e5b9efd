/*
 * Turns a camera's fields and transform into matrices, point conversions and picking rays.
 * Conversions chain through viewport space, which runs 0..1 across the camera's rect: world to
 * viewport to screen and back, with z carried along as depth in front of the camera. Projection
 * and conversions share the corrected numbers from lens(), so odd field values affect both alike.
 * The enable and disable hooks keep CameraSystem's list up to date, and the static lookups read
 * from that system.
 */
#include "platform/cameras/Camera.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <cmath>

#include "platform/cameras/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace engine {

namespace {
CameraSystem& cameraSystem() { return Engine::current().system<CameraSystem>(); }

// A view-space depth of exactly zero has no screen position; a hair in front keeps results finite.
float nonZeroDepth(float z) { return std::fabs(z) < 1e-6f ? (z < 0.0f ? -1e-6f : 1e-6f) : z; }
}  // namespace

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("rect", &Camera::rect)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask);
}

// Taken once, so a camera that is disabled and enabled again is added back under the same order
// number.
void Camera::Awake() { order_ = ComponentList<Camera>::nextOrder(); }
void Camera::OnEnable() { cameraSystem().add(*this); }
void Camera::OnDisable() { cameraSystem().remove(*this); }
void Camera::OnDestroy() { cameraSystem().remove(*this); }

Ref<Camera> Camera::main() {
    for (Camera* camera : cameraSystem().cameras())
        if (camera->CompareTag("MainCamera")) return Ref<Camera>(camera);
    return {};
}

Ref<Camera> Camera::current() { return Ref<Camera>(cameraSystem().current()); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = cameraSystem().cameras();
    // Sorts a copy, so the system's own list stays in scene order. Depths 1, 0, 0 come out as the
    // two zeros in scene order, then the 1.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

float Camera::pixelWidth() const {
    return rect.clampedToScreen().width * static_cast<float>(Screen::width());
}
float Camera::pixelHeight() const {
    return rect.clampedToScreen().height * static_cast<float>(Screen::height());
}

float Camera::aspect() const {
    const float w = pixelWidth();
    const float h = pixelHeight();
    const float a = w / h;
    // Checked after dividing: a zero height gives infinity or NaN and a zero width gives 0, and
    // all of these become 1.
    return (h > 0.0f && a > 0.0f && std::isfinite(a)) ? a : 1.0f;
}

Camera::Lens Camera::lens() const {
    Lens l{};
    // Values outside the open range 0..180 are clamped, so 200 becomes 179 and -5 becomes 0.01.
    l.fov =
        (fieldOfView > 0.0f && fieldOfView < 180.0f) ? fieldOfView : Mathf::Clamp(fieldOfView, 0.01f, 179.0f);
    if (!std::isfinite(l.fov)) l.fov = 60.0f;
    l.nearClip = (nearClipPlane > 0.0f && std::isfinite(nearClipPlane)) ? nearClipPlane : 0.01f;
    // Needs nearClip settled first. With near 0.3 and far 0.1, far becomes 1000.3, so the depth
    // range is never empty or reversed.
    l.farClip =
        (farClipPlane > l.nearClip && std::isfinite(farClipPlane)) ? farClipPlane : l.nearClip + 1000.0f;
    // Only sizes close to zero are replaced, because the conversions divide by this. A negative
    // size is kept and flips the picture on both axes.
    l.size =
        std::fabs(orthographicSize) > 1e-6f && std::isfinite(orthographicSize) ? orthographicSize : 1e-6f;
    l.aspect = aspect();
    return l;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    const Lens l = lens();
    if (!orthographic) return Matrix4x4::Perspective(l.fov, l.aspect, l.nearClip, l.farClip);
    const float halfWidth = l.size * l.aspect;
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -l.size, l.size, l.nearClip, l.farClip);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Lens l = lens();
    const Vector3 v = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    float halfHeight = l.size;
    // Half the view height at the point's own depth: with 60 degrees and depth 10 it is about
    // 5.77, so a point 5.77 up lands on viewport y 1. Behind the camera it turns negative and
    // mirrors x and y; callers can tell by the negative z.
    if (!orthographic) halfHeight = nonZeroDepth(v.z) * std::tan(l.fov * 0.5f * Mathf::Deg2Rad);
    const float ndcX = v.x / (halfHeight * l.aspect);
    const float ndcY = v.y / halfHeight;
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Lens l = lens();
    float halfHeight = l.size;
    // At z 0 in perspective this is 0, so every viewport point maps to the camera's own position.
    if (!orthographic) halfHeight = viewport.z * std::tan(l.fov * 0.5f * Mathf::Deg2Rad);
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfHeight * l.aspect,
                        (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const ViewportRect r = rect.clampedToScreen();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // With a rect starting at x 0.5 and 0.5 wide on a 1920 pixel screen, viewport x 0.5 gives (0.5
    // + 0.25) * 1920 = 1440. ScreenToViewportPoint undoes this.
    return {(r.x + viewport.x * r.width) * w, (r.y + viewport.y * r.height) * h, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const float pw = pixelWidth();
    const float ph = pixelHeight();
    const ViewportRect r = rect.clampedToScreen();
    // A camera that covers no pixels maps every point to its corner rather than to infinity.
    const float x = pw > 0.0f ? (screen.x - r.x * static_cast<float>(Screen::width())) / pw : 0.0f;
    const float y = ph > 0.0f ? (screen.y - r.y * static_cast<float>(Screen::height())) / ph : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, lens().nearClip});
    // Orthographic rays are all parallel; perspective rays fan out from the camera. lens() keeps
    // the near distance above zero, so the origin lies ahead of the camera and the difference has
    // a direction.
    const Vector3 direction =
        orthographic ? transform().forward() : (origin - transform().position()).normalized();
    return {origin, direction};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

bool Camera::drawsLayer(int layer) const {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // count as not drawn.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<uint32_t>(cullingMask) >> layer) & 1u;
}

}  // namespace engine
