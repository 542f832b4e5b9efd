/*
 * Builds the snapshot of one frame by reading cameras, renderers and lighting settings from their
 * systems. Capture sorts the cameras, runs CaptureCamera on each and adds the lighting once, since
 * it is the same for all of them. CaptureCamera fills in the camera's own values, then walks the
 * registered renderers and keeps those on layers the camera draws. Values are copied into the
 * snapshots, but the camera and renderer pointers still refer to live objects.
 */
#include "platform/rendering/RenderScene.h"

#include <algorithm>

#include "platform/cameras/Camera.h"
#include "platform/cameras/CameraShake.h"
#include "platform/cameras/CameraSystem.h"
#include "platform/cameras/CurrentCameraScope.h"
#include "platform/cameras/MotionBlur.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/LineRenderer.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/rendering/SceneLighting.h"
#include "platform/rendering/TrailRenderer.h"

namespace engine {

namespace {

MeshSnapshot meshOf(const MeshRenderer& renderer, const Mesh& mesh) {
    MeshSnapshot s;
    s.renderer = &renderer;
    s.shape = mesh.primitive;
    s.model = renderer.worldMatrix();
    // With no material the snapshot keeps its defaults: opaque white, no emission, smoothness 0.3,
    // plain surface.
    if (const Material* m = renderer.drawnMaterial()) {
        s.color = m->color;
        s.emission = m->emission;
        s.smoothness = m->smoothness;
        s.surface = m->surface;
    }
    return s;
}

void addMeshes(CameraSnapshot& out, const Camera& camera, const RenderSystem& system) {
    for (MeshRenderer* r : system.meshRenderers()) {
        const Mesh* mesh = r->mesh.get();
        // A renderer without a mesh is skipped here, which lets meshOf take the mesh by reference.
        if (mesh && camera.drawsLayer(r->gameObject().layer)) out.meshes.push_back(meshOf(*r, *mesh));
    }
}

void addLines(CameraSnapshot& out, const Camera& camera, const RenderSystem& system) {
    for (LineRenderer* r : system.lineRenderers()) {
        // A ribbon needs two points to have a length; testing the count first avoids building
        // world positions for nothing.
        if (r->positionCount() < 2 || !camera.drawsLayer(r->gameObject().layer)) continue;
        out.lines.push_back(
            {r->worldPositions(), r->startWidth, r->endWidth, r->startColor, r->endColor, false});
    }
    for (TrailRenderer* t : system.trailRenderers()) {
        if (!camera.drawsLayer(t->gameObject().layer)) continue;
        // The count is tested on the built list because it may include the object's current place
        // as well as the recorded points.
        std::vector<Vector3> points = t->positions();
        if (points.size() < 2) continue;
        out.lines.push_back(
            {std::move(points), t->startWidth, t->endWidth, t->startColor, t->endColor, true});
    }
}

// Shakes on the camera's object and on its parents all move the picture (a rig may carry one).
Vector2 shakeOf(const Camera& camera) {
    Vector2 sum;
    // Offsets add up, so a shake on the camera and another on its rig both show.
    for (const Transform* t = &camera.transform(); t; t = t->parent())
        for (CameraShake* shake : t->GetComponents<CameraShake>()) sum += shake->offset();
    return sum;
}

float blurOf(const Camera& camera) {
    float amount = 0.0f;
    // Only the camera's own object is searched, and the strongest blur wins instead of a sum: 0.3
    // and 0.6 give 0.6.
    for (MotionBlur* blur : camera.GetComponents<MotionBlur>())
        if (blur->isActiveAndEnabled()) amount = std::max(amount, blur->blurAmount());
    return amount;
}

}  // namespace

Matrix4x4 RenderScene::worldMatrix(const Transform& transform) {
    Matrix4x4 m =
        Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    // Each parent's matrix goes on the left, so a point passes through the local transform first
    // and the root's last: root * parent * local. Swapping the factors would apply the parents in
    // the wrong order.
    for (const Transform* p = transform.parent(); p; p = p->parent())
        m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}

CameraSnapshot RenderScene::CaptureCamera(Camera& camera) {
    // Must come before the reads below, and stays in force until the function returns.
    CurrentCameraScope drawing(camera);
    CameraSnapshot s;
    s.camera = &camera;
    s.view = camera.worldToCameraMatrix();
    s.projection = camera.projectionMatrix();
    s.position = camera.transform().position();
    s.rotation = camera.transform().rotation();
    s.viewport = camera.rect.clampedToScreen();
    s.depth = camera.depth;
    s.clearFlags = camera.clearFlags;
    s.background = camera.backgroundColor;
    s.motionBlur = blurOf(camera);
    s.shake = shakeOf(camera);
    // Renderers come from the current engine while Capture takes cameras from its argument, which
    // is why the two must be the same engine.
    const RenderSystem& system = Engine::current().system<RenderSystem>();
    addMeshes(s, camera, system);
    addLines(s, camera, system);
    return s;
}

LightingSnapshot RenderScene::CaptureLighting(Engine& engine) {
    const RenderSystem& system = engine.system<RenderSystem>();
    LightingSnapshot s;
    const std::vector<Light*> lights = system.lights();
    if (!lights.empty()) {
        // Only the first listed light is used. With none, hasLight stays false and the colour
        // black.
        const Light& sun = *lights.front();
        s.hasLight = true;
        s.direction = sun.transform().forward();
        s.color = sun.color * sun.intensity;
        // Alpha comes straight from the light's colour, so intensity has no effect on it.
        s.color.a = sun.color.a;
    }
    const std::vector<SceneLighting*> settings = system.lightingSettings();
    if (!settings.empty()) {
        const SceneLighting& env = *settings.front();
        s.ambient = env.ambient;
        s.skyTop = env.skyTop;
        s.skyHorizon = env.skyHorizon;
        s.fog = env.fog;
        s.fogColor = env.fogColor;
        s.fogStart = env.fogStart;
        s.fogEnd = env.fogEnd;
    }
    return s;
}

FrameSnapshot RenderScene::Capture(Engine& engine) {
    FrameSnapshot frame;
    std::vector<Camera*> cameras = engine.system<CameraSystem>().cameras();
    // A stable sort keeps cameras of equal depth in the order the system lists them: depths 1, 0,
    // 1 are drawn as second, first, third.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    frame.cameras.reserve(cameras.size());
    for (Camera* camera : cameras) frame.cameras.push_back(CaptureCamera(*camera));
    frame.lighting = CaptureLighting(engine);
    return frame;
}

}  // namespace engine
