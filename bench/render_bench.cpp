// Frames per second of 2,000 boxes through the game renderer, against the same boxes drawn by the
// simplest fast GL program (one static instanced draw), in one run on the same window.
// Run under xvfb-run or with no display (offscreen EGL); vsync is off.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <random>

#include "MinimalBoxRenderer.h"
#include "app/render/Renderer.h"
#include "app/render/Screenshot.h"
#include "app/window/Window.h"
#include "platform/math/Quaternion.h"

namespace {

// boxScene lays these out 50 to a row, so 2,000 makes 40 rows; a larger count adds rows farther
// along z, not wider ones.
constexpr int kBoxes = 2000;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// finishFrame dereferences this, so main creates it before any benchmark runs.
std::unique_ptr<app::Window> gWindow;

struct Rate {
    double fps = 0.0;
    int drawCalls = 0;
};
// Each benchmark overwrites these, so after the run they hold whatever the last one to use them
// measured.
Rate gRenderer;
Rate gMinimal;
// Stays 0 unless the moving-box benchmark runs, which is how main knows whether to print its line.
double gMovingRatio = 0.0;

// A 50 x 40 field of boxes of varied size, turn and colour, all in view.
app::RenderFrame boxScene() {
    // The fixed seed makes every call build the same boxes, so benchmarks that each call boxScene
    // still draw equal scenes. Adding or reordering draws from unit changes the whole field.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    app::RenderFrame frame;
    frame.lighting.fogStart = 60.0f;
    frame.lighting.fogEnd = 200.0f;
    app::CameraPass pass;
    pass.camera.position = {0.0f, 22.0f, -50.0f};
    pass.camera.view = engine::Matrix4x4::LookAt(pass.camera.position, {0.0f, 0.0f, 4.0f});
    pass.camera.projection = engine::Matrix4x4::Perspective(60.0f, float(kWidth) / kHeight, 0.3f, 500.0f);
    for (int i = 0; i < kBoxes; ++i) {
        // i / 50 is an integer division giving the row. Box 0 lands at x = -24.5 * 1.6 = -39.2, z
        // = -20; box 1999 is column 49, row 39, at x = 39.2, z = 42.4.
        const engine::Vector3 position{(i % 50 - 24.5f) * 1.6f, unit(random) * 2.0f, (i / 50) * 1.6f - 20.0f};
        const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, unit(random) * 90.0f, 0.0f);
        const float size = 0.6f + unit(random) * 0.6f;
        app::DrawItem item;
        item.mesh = app::PrimitiveMesh::Cube;
        item.model = engine::Matrix4x4::TRS(position, turn, {size, size * (0.5f + unit(random)), size});
        item.color = {0.2f + 0.8f * unit(random), 0.2f + 0.8f * unit(random), 0.2f + 0.8f * unit(random),
                      1.0f};
        pass.items.push_back(item);
    }
    frame.passes.push_back(pass);
    return frame;
}

// Needs a frame with at least one pass, and reads only the first. The boxes are copies, so later
// changes to the frame do not reach them.
std::vector<MinimalBoxRenderer::Box> minimalBoxes(const app::RenderFrame& frame) {
    std::vector<MinimalBoxRenderer::Box> boxes;
    for (const app::DrawItem& item : frame.passes[0].items) {
        MinimalBoxRenderer::Box box{};
        // The floats are copied as they lie in memory, so both matrices must use the same element
        // order.
        std::memcpy(box.model, item.model.data(), sizeof(box.model));
        const float color[4] = {item.color.r, item.color.g, item.color.b, item.color.a};
        std::memcpy(box.color, color, sizeof(color));
        boxes.push_back(box);
    }
    return boxes;
}

void finishFrame() {
    gWindow->swapBuffers();
    // Waits until the GPU has completed the frame; without it the clock would mostly measure how
    // fast commands are queued.
    glFinish();
}

// Times draw plus finishFrame over the whole loop: 120 frames in 0.5 s give 240 fps. The caller
// sets rate.drawCalls first, because it is only copied into the counters here.
template <typename DrawFn>
void measure(benchmark::State& state, Rate& rate, DrawFn draw) {
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        draw();
        finishFrame();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rate.fps = static_cast<double>(frames) / seconds;
    state.counters["fps"] = rate.fps;
    state.counters["draw_calls"] = rate.drawCalls;
}

// Does nothing when the variable is unset or empty. Callers use it after drawing and before
// finishFrame, since a swap leaves the back buffer's contents undefined.
void keepShot(const char* variable) {
    const char* path = std::getenv(variable);
    if (path != nullptr && path[0] != '\0') {
        app::Screenshot::save(kWidth, kHeight, path);
    }
}

void BM_RendererBoxes(benchmark::State& state) {
    app::Renderer renderer;
    const app::RenderFrame frame = boxScene();
    // One frame outside the timing absorbs first-use costs and gives stats() a draw count to
    // report.
    renderer.render(frame, kWidth, kHeight);
    keepShot("IRONSHIFT_BENCH_SHOT");
    finishFrame();
    gRenderer.drawCalls = renderer.stats().drawCalls;
    measure(state, gRenderer, [&] { renderer.render(frame, kWidth, kHeight); });
}

void BM_MinimalInstancedBoxes(benchmark::State& state) {
    const app::RenderFrame frame = boxScene();
    // make_mat4 reads the 16 floats column by column, and the product applies the view first, then
    // the projection.
    const glm::mat4 viewProjection = glm::make_mat4(frame.passes[0].camera.projection.data()) *
                                     glm::make_mat4(frame.passes[0].camera.view.data());
    const MinimalBoxRenderer minimal(minimalBoxes(frame), glm::value_ptr(viewProjection));
    minimal.draw(kWidth, kHeight);
    keepShot("IRONSHIFT_BENCH_MINIMAL_SHOT");
    finishFrame();
    gMinimal.drawCalls = 1;
    measure(state, gMinimal, [&] { minimal.draw(kWidth, kHeight); });
}

// The goal's figure: both drawn in turn, frame by frame, so a machine busy with other work
// slows both alike and the ratio stays meaningful. With `moving`, one box moves every frame, so the
// renderer redraws it into its shadow map each frame, as it does for whatever moves in view.
void versusMinimal(benchmark::State& state, bool moving) {
    app::Renderer renderer;
    app::RenderFrame frame = boxScene();
    const glm::mat4 viewProjection = glm::make_mat4(frame.passes[0].camera.projection.data()) *
                                     glm::make_mat4(frame.passes[0].camera.view.data());
    const MinimalBoxRenderer minimal(minimalBoxes(frame), glm::value_ptr(viewProjection));
    using Clock = std::chrono::steady_clock;
    Clock::duration rendererTime{};
    Clock::duration minimalTime{};
    long long frameIndex = 0;
    for (auto _ : state) {
        if (moving) {
            // Only the renderer sees this change: the minimal side keeps the boxes it was given
            // before the loop.
            engine::Matrix4x4& model = frame.passes[0].items[0].model;
            // The value alternates between 1.5 and 1.0, so it differs from the previous frame's
            // every time.
            model(1, 3) = 1.0f + 0.5f * static_cast<float>(++frameIndex % 2);
        }
        const auto t0 = Clock::now();
        renderer.render(frame, kWidth, kHeight);
        // Finishing inside each interval keeps one side's GPU work from being charged to the
        // other.
        finishFrame();
        const auto t1 = Clock::now();
        minimal.draw(kWidth, kHeight);
        finishFrame();
        rendererTime += t1 - t0;
        minimalTime += Clock::now() - t1;
    }
    const auto frames = static_cast<double>(state.iterations());
    // Each side's rate uses only its own share of the time: 100 frames taking 0.5 s and 0.4 s give
    // 200 and 250 fps, a ratio of 0.80.
    gRenderer.fps = frames / std::chrono::duration<double>(rendererTime).count();
    gMinimal.fps = frames / std::chrono::duration<double>(minimalTime).count();
    gRenderer.drawCalls = renderer.stats().drawCalls;
    gMinimal.drawCalls = 1;
    state.counters["renderer_fps"] = gRenderer.fps;
    state.counters["minimal_fps"] = gMinimal.fps;
    state.counters["ratio"] = gRenderer.fps / gMinimal.fps;
    state.counters["draw_calls"] = gRenderer.drawCalls;
}

void BM_RendererVersusMinimalOneBoxMoving(benchmark::State& state) {
    versusMinimal(state, true);
    // Saved at once, because the next benchmark overwrites both rates.
    gMovingRatio = gRenderer.fps / gMinimal.fps;
}

void BM_RendererVersusMinimal(benchmark::State& state) { versusMinimal(state, false); }

// Real time is used because waiting for the GPU may consume little CPU time.
BENCHMARK(BM_RendererBoxes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalInstancedBoxes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererVersusMinimalOneBoxMoving)->UseRealTime()->Unit(benchmark::kMillisecond);
// Benchmarks run in the order they are registered, so keeping this one last leaves its rates for
// main's summary.
BENCHMARK(BM_RendererVersusMinimal)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Removes the benchmark flags it recognises from argv, so --gles is found at argv[1] even when
    // such flags came before it.
    benchmark::Initialize(&argc, argv);
    app::WindowConfig config;
    config.title = "Ironshift render benchmark";
    config.vsync = false;
    // --gles measures the ES path, as the game's own option draws it.
    config.gles = argc > 1 && std::strcmp(argv[1], "--gles") == 0;
    gWindow = std::make_unique<app::Window>(config);
    std::printf("driver %s, %s, %s\n", gWindow->videoDriver().c_str(), gWindow->glVersion().c_str(),
                gWindow->glRenderer().c_str());
    benchmark::RunSpecifiedBenchmarks();
    // A filter can leave either rate at 0; then there is no ratio to print.
    if (gMinimal.fps > 0.0 && gRenderer.fps > 0.0) {
        std::printf(
            "last run: renderer %.1f fps (%d draw calls), minimal instanced %.1f fps (%d), ratio %.2f (goal "
            ">= 0.80)\n",
            gRenderer.fps, gRenderer.drawCalls, gMinimal.fps, gMinimal.drawCalls,
            gRenderer.fps / gMinimal.fps);
    }
    if (gMovingRatio > 0.0) {
        std::printf("with one box moving (only the moving box is redrawn into the shadow map): ratio %.2f\n",
                    gMovingRatio);
    }
    benchmark::Shutdown();
    // Destroys the window while main is still running rather than during static destruction.
    gWindow.reset();
    return 0;
}
