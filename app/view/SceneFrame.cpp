/*
 * Translates the engine's frame snapshot into the renderer's own types. toRenderFrame converts the
 * lighting once, then turns each camera, in snapshot order, into a pass with its view settings,
 * meshes and lines, and adds the particles to it. No state is kept between calls; each frame is
 * built anew from the arguments.
 */
#include "app/view/SceneFrame.h"

#include "platform/cameras/Camera.h"

namespace app {

namespace {

// The switch has no default, so a compiler that warns about unhandled enum values will point here
// when a shape is added. A value outside the enum is drawn as a cube.
PrimitiveMesh meshOf(engine::PrimitiveShape shape) {
    switch (shape) {
        case engine::PrimitiveShape::Cube:
            return PrimitiveMesh::Cube;
        case engine::PrimitiveShape::Sphere:
            return PrimitiveMesh::Sphere;
        case engine::PrimitiveShape::Cylinder:
            return PrimitiveMesh::Cylinder;
        case engine::PrimitiveShape::Capsule:
            return PrimitiveMesh::Capsule;
        case engine::PrimitiveShape::Plane:
            return PrimitiveMesh::Plane;
        case engine::PrimitiveShape::Cone:
            return PrimitiveMesh::Cone;
        case engine::PrimitiveShape::Quad:
            return PrimitiveMesh::Quad;
    }
    return PrimitiveMesh::Cube;
}

CameraPass toPass(const engine::CameraSnapshot& camera) {
    CameraPass pass;
    CameraView& view = pass.camera;
    view.view = camera.view;
    view.projection = camera.projection;
    view.position = camera.position;
    view.viewport[0] = camera.viewport.x;
    view.viewport[1] = camera.viewport.y;
    view.viewport[2] = camera.viewport.width;
    view.viewport[3] = camera.viewport.height;
    // The renderer paints the sky for any clear; a depth-only camera draws over what is there.
    view.clearColour = camera.clearFlags == engine::CameraClearFlags::Skybox ||
                       camera.clearFlags == engine::CameraClearFlags::SolidColor;
    // Together with clearColour this gives three cases: Skybox and SolidColor clear both, Nothing
    // clears neither, and any other flag clears depth alone.
    view.clearDepth = camera.clearFlags != engine::CameraClearFlags::Nothing;
    view.motionBlur = camera.motionBlur;
    view.shake[0] = camera.shake.x;
    view.shake[1] = camera.shake.y;
    pass.items.reserve(camera.meshes.size());
    for (const engine::MeshSnapshot& mesh : camera.meshes)
        pass.items.push_back({meshOf(mesh.shape), mesh.model, mesh.color, mesh.emission, mesh.surface});
    for (const engine::LineSnapshot& line : camera.lines) {
        // Fewer than two points make no segment to draw.
        if (line.points.size() < 2) continue;
        // The renderer's line gets a single width and colour, so the two ends are averaged: widths
        // 0.2 and 0.6 become 0.4, and a taper or colour gradient is lost.
        engine::Color color = engine::Color::Lerp(line.startColor, line.endColor, 0.5f);
        pass.lines.push_back({line.points, (line.startWidth + line.endWidth) * 0.5f, color});
    }
    return pass;
}

Lighting toLighting(const engine::LightingSnapshot& lighting) {
    Lighting out;
    out.direction = lighting.direction;
    // A scene without a light gets black here, while its ambient, sky and fog values still pass
    // through.
    out.color = lighting.hasLight ? lighting.color : engine::Color::black();
    out.ambient = lighting.ambient;
    out.skyTop = lighting.skyTop;
    out.skyHorizon = lighting.skyHorizon;
    out.fogColor = lighting.fogColor;
    out.fogStart = lighting.fogStart;
    out.fogEnd = lighting.fog ? lighting.fogEnd : lighting.fogStart;  // end <= start: no fog
    return out;
}

}  // namespace

RenderFrame toRenderFrame(const engine::FrameSnapshot& snapshot,
                          const std::vector<engine::ParticleBillboard>& particles) {
    RenderFrame frame;
    frame.lighting = toLighting(snapshot.lighting);
    frame.passes.reserve(snapshot.cameras.size());
    for (const engine::CameraSnapshot& camera : snapshot.cameras) {
        // The reference is good only until the next emplace_back may move the passes, so it stays
        // inside this iteration. Each pass holds its own billboards: 3 cameras and 500 particles
        // make 1500.
        CameraPass& pass = frame.passes.emplace_back(toPass(camera));
        pass.billboards.reserve(particles.size());
        for (const engine::ParticleBillboard& p : particles)
            pass.billboards.push_back({p.position, p.size, p.color, p.glow});
    }
    return frame;
}

}  // namespace app
