// The UI draw list the renderer asks for each frame, with 2,000 images on a canvas: a frame in which
// none of them changed against one in which every one did (a new colour and a new place).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/bootstrap/Bootstrap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr int kImages = 2000;

struct Hud {
    engine::Engine engine;
    std::vector<engine::Image*> images;
    Hud() {
        engine::Bootstrap(engine);
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        for (int i = 0; i < kImages; ++i) {
            engine::GameObject& go = engine::GameObject::Create("Icon", &canvas.transform());
            engine::RectTransform& rt = engine::RectTransform::of(go);
            rt.anchoredPosition = {static_cast<float>(i % 50) * 20, static_cast<float>(i / 50) * 20};
            rt.sizeDelta = {16, 16};
            images.push_back(&go.AddComponent<engine::Image>());
        }
        engine.runFrames(2, 1.0 / 60.0);
    }
    std::size_t draw() { return engine.system<engine::UiSystem>().drawList().size(); }
};

void BM_UiDrawListUnchanged(benchmark::State& state) {
    Hud hud;
    std::size_t drawn = 0;
    for (auto _ : state) drawn += hud.draw();
    benchmark::DoNotOptimize(drawn);
}

void BM_UiDrawListAllChanged(benchmark::State& state) {
    Hud hud;
    std::size_t drawn = 0;
    float shade = 0;
    for (auto _ : state) {
        shade = shade > 0.9f ? 0 : shade + 0.01f;
        for (engine::Image* image : hud.images) {
            image->color = {shade, 1, 1, 1};
            engine::RectTransform::of(image->gameObject()).anchoredPosition.x += 0.5f;
        }
        drawn += hud.draw();
    }
    benchmark::DoNotOptimize(drawn);
}

BENCHMARK(BM_UiDrawListUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiDrawListAllChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
