// The ES 3.0 path draws what the desktop path draws: one small scene that reaches every part of
// the renderer (sky, lit and fogged meshes, emission, blending, particles, ribbons, a second
// viewport, motion blur) and the UI, drawn through each kind of context and compared pixel by
// pixel.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/render/GlApi.h"
#include "app/render/PixelImage.h"
#include "app/render/Renderer.h"
#include "app/render/Screenshot.h"
#include "app/ui/ImGuiLayer.h"
#include "app/window/Window.h"
#include "platform/math/Quaternion.h"

namespace app::test {
namespace {

using engine::Color;
using engine::Vector3;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

DrawItem item(PrimitiveMesh mesh, Vector3 position, Vector3 scale, Color color,
              Color emission = Color::black()) {
    DrawItem d;
    d.mesh = mesh;
    d.model = engine::Matrix4x4::TRS(position, engine::Quaternion::Euler(10.0f, 30.0f, 0.0f), scale);
    d.color = color;
    d.emission = emission;
    return d;
}

CameraPass cameraAt(Vector3 position, float pitch, int width, int height) {
    CameraPass pass;
    pass.camera.position = position;
    pass.camera.view = engine::Matrix4x4::View(position, engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
    pass.camera.projection = engine::Matrix4x4::Perspective(
        60.0f, static_cast<float>(width) / static_cast<float>(height), 0.3f, 1000.0f);
    return pass;
}

// Frame `step` of a short run: the near cube slides right under motion blur.
RenderFrame scene(int step) {
    RenderFrame frame;
    frame.lighting.fogStart = 5.0f;
    frame.lighting.fogEnd = 40.0f;
    // Looking slightly up, so the horizon and the sky's gradient both show.
    CameraPass main = cameraAt({0, 1, -6}, -8.0f, kWidth, kHeight);
    main.camera.motionBlur = 0.5f;
    main.items = {
        {PrimitiveMesh::Plane,
         engine::Matrix4x4::TRS({0, -1, 10}, engine::Quaternion::identity(), {6, 1, 6}),
         {0.3f, 0.55f, 0.3f, 1}},
        item(PrimitiveMesh::Cube, {-1.5f + 0.5f * static_cast<float>(step), 0, 0}, {1, 1, 1},
             {0.8f, 0.5f, 0.3f, 1}),
        item(PrimitiveMesh::Sphere, {2, 0.5f, 3}, {1.5f, 1.5f, 1.5f}, {0.4f, 0.5f, 0.9f, 1}),
        item(PrimitiveMesh::Cylinder, {-3, 0, 25}, {2, 4, 2}, {0.9f, 0.9f, 0.9f, 1}),  // in the fog
        item(PrimitiveMesh::Cone, {0, 2, 4}, {1, 1, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.9f, 0.2f, 0.1f, 1}),
        item(PrimitiveMesh::Cube, {0.5f, 0, 1}, {0.8f, 0.8f, 0.8f}, {0.2f, 0.8f, 1.0f, 0.5f}),  // blended
    };
    main.billboards = {{{-2, 2, 2}, 1.0f, {1.0f, 0.9f, 0.3f, 0.9f}},
                       {{-1.5f, 2.3f, 2}, 0.6f, {1, 0.5f, 0.2f, 0.7f}}};
    main.lines = {{{{-4, 0.5f, 6}, {0, 1.5f, 6}, {4, 0.5f, 6}}, 0.2f, {0.2f, 0.9f, 1.0f, 0.8f}}};
    frame.passes.push_back(main);
    // A corner view from above, as the minimap draws.
    CameraPass corner = cameraAt({0, 20, 5}, 90.0f, kWidth / 4, kHeight / 4);
    corner.camera.viewport[0] = 0.75f;
    corner.camera.viewport[1] = 0.75f;
    corner.camera.viewport[2] = 0.25f;
    corner.camera.viewport[3] = 0.25f;
    corner.items = frame.passes[0].items;
    frame.passes.push_back(corner);
    return frame;
}

struct Drawn {
    PixelImage picture;
    GlApi api = GlApi::Desktop;
    GLenum error = GL_NO_ERROR;  // the first GL error the scene's frames raised
};

// Draws the run's frames in a fresh window, the F3 overlay over them, and keeps the last one.
Drawn drawScene(const WindowConfig& config) {
    Window window(config);
    Renderer renderer;
    ImGuiLayer ui(window);
    ui.setOverlayVisible(true);
    ui.setOverlayStats({16.7f, 12, 42});
    while (glGetError() != GL_NO_ERROR) {
    }
    Drawn drawn;
    drawn.api = currentGlApi();
    constexpr int kFrames = 3;
    for (int step = 0; step < kFrames; ++step) {
        window.bindFramebuffer();
        renderer.render(scene(step), kWidth, kHeight);
        ui.beginFrame();
        ui.endFrame();
        if (step == kFrames - 1) drawn.picture = Screenshot::capture(kWidth, kHeight);
        if (drawn.error == GL_NO_ERROR) drawn.error = glGetError();
        window.swapBuffers();
    }
    return drawn;
}

// Writes the picture to $IRONSHIFT_TEST_SHOTS/<name>.png when that variable is set.
void keepShot(const PixelImage& image, const std::string& name) {
    const char* directory = std::getenv("IRONSHIFT_TEST_SHOTS");
    if (directory != nullptr && directory[0] != '\0') {
        std::filesystem::create_directories(directory);
        Screenshot::writePng(image, (std::filesystem::path(directory) / (name + ".png")).string());
    }
}

struct Difference {
    int worst = 0;      // largest channel difference, of 255
    int offPixels = 0;  // pixels with a channel off by more than the tolerance
};

Difference compare(const PixelImage& a, const PixelImage& b, int tolerance) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.at(x, y);
            const Rgba8 q = b.at(x, y);
            const int off = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.worst = std::max(d.worst, off);
            if (off > tolerance) ++d.offPixels;
        }
    }
    return d;
}

// How the window reaches the screen; each ES picture is held against a desktop one drawn the same
// way, so only the API differs (a 16-bit display, say, rounds both alike).
struct Surface {
    const char* name;
    bool offscreen;
    bool egl;  // on X11, an EGL context in place of GLX, as SDL may choose for ES
};

Drawn drawOn(const Surface& surface, bool gles) {
    WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.vsync = false;
    config.gles = gles;
    config.offscreen = surface.offscreen;
    if (surface.egl) setenv("SDL_VIDEO_X11_FORCE_EGL", "1", 1);
    try {
        Drawn drawn = drawScene(config);
        unsetenv("SDL_VIDEO_X11_FORCE_EGL");
        return drawn;
    } catch (...) {
        unsetenv("SDL_VIDEO_X11_FORCE_EGL");
        throw;
    }
}

size_t distinctColours(const PixelImage& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba8 p = image.at(x, y);
            colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 |
                           p.b);
        }
    }
    return colours.size();
}

TEST(GlesParity, EsContextsDrawTheDesktopPictureWithoutGlErrors) {
    // Pixels may differ by rounding where the two compilers order arithmetic differently, and a
    // few edge pixels may fall the other way; a missing pass or a wrong colour moves thousands.
    constexpr int kTolerance = 6;
    constexpr int kMaxOffPixels = kWidth * kHeight / 500;
    for (const Surface& surface : {Surface{"window", false, false}, Surface{"window_egl", false, true},
                                   Surface{"offscreen", true, false}}) {
        SCOPED_TRACE(surface.name);
        const Drawn desktop = drawOn(surface, false);
        const Drawn es = drawOn(surface, true);
        keepShot(desktop.picture, std::string("parity_desktop_") + surface.name);
        keepShot(es.picture, std::string("parity_es_") + surface.name);
        EXPECT_EQ(desktop.api, GlApi::Desktop);
        EXPECT_EQ(es.api, GlApi::Es);
        EXPECT_EQ(desktop.error, static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(es.error, static_cast<GLenum>(GL_NO_ERROR)) << "a call ES 3.0 lacks";
        // The scene must not be a near-empty picture that any context would match.
        EXPECT_GT(distinctColours(desktop.picture), 200u);
        const Difference d = compare(desktop.picture, es.picture, kTolerance);
        EXPECT_LE(d.offPixels, kMaxOffPixels) << "worst channel difference " << d.worst;
    }
}

TEST(GlApiTest, EsIsToldFromTheVersionString) {
    EXPECT_EQ(glApiFromVersion("OpenGL ES 3.2 Mesa 22.3.6"), GlApi::Es);
    EXPECT_EQ(glApiFromVersion("4.5 (Core Profile) Mesa 22.3.6"), GlApi::Desktop);
    EXPECT_EQ(glApiFromVersion(nullptr), GlApi::Desktop);
}

}  // namespace
}  // namespace app::test
