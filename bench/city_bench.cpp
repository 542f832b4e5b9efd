// What the level's city costs: the level scene as shipped against the same scene with the empty lot
// it had before the city (its CityBuilder replaced by one 600 m ground box), both loaded headless from
// a fresh engine. BM_LevelLoad times loadNow (the city is built while the scene wakes); BM_LevelFrame
// times one Engine::step of 1/60 s with the robot standing on the plaza, after the first frames'
// Start calls. BM_PlanCity is the layout alone, without making any object.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/GameTypes.h"
#include "game/GlobalFlags.h"
#include "game/core/GameControllerMain.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/world/CityPlan.h"
#include "platform/ads/AdSdk.h"
#include "platform/bootstrap/Bootstrap.h"
#include "platform/character/HitCounter.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/MeshRenderer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 30;

// The values set here are class-wide and outlive an engine, so Level calls this both before
// building its engine and after destroying it. Otherwise one run's state would leak into the next.
void resetGame() {
    game::RegisterGameTypes();
    game::ResetGlobalFlags();
    engine::ThirdPersonController::aiming = false;
    engine::HitCounter::count = 0;
    game::LevelSelectionManager::levelnumber = 1;
    game::GameControllerMain::TotalEnemies = 10;
}

// The shipped content with the level's city taken back to the empty lot, in a folder of its own.
const std::string& emptyLotContent() {
    // The lambda runs once per process, on the first request for the empty lot. Later calls return
    // the same folder without copying again.
    static const std::string root = [] {
        namespace fs = std::filesystem;
        const fs::path to = fs::temp_directory_path() / "city_bench_empty_lot";
        // A folder left by an earlier run has to go first: fs::copy without an overwrite option
        // throws when a target file already exists.
        fs::remove_all(to);
        fs::copy(IRONSHIFT_CONTENT_DIR, to, fs::copy_options::recursive);
        const fs::path scene = to / "scenes" / "Level.json";
        // The temporary stream closes at the end of this statement, so the file is no longer open
        // for reading when the edited scene is written over it below.
        nlohmann::json level = nlohmann::json::parse(std::ifstream(scene));
        for (auto& object : level["objects"]) {
            if (object.value("name", "") != "City") continue;
            object.erase("components");
            // The City object stays and gains the box as a child. Centred at -0.5 and 1 high, the
            // box has its top at 0; at 600 by 600 it reaches 300 m each way.
            object["children"].push_back(
                {{"name", "Ground"},
                 {"layer", "Ground"},
                 {"position", {0, -0.5, 0}},
                 {"scale", {600, 1, 600}},
                 {"components",
                  {{{"type", "MeshRenderer"}, {"mesh", "Cube"}, {"material", "Asphalt"}},
                   {{"type", "BoxCollider"}}}}});
        }
        std::ofstream(scene) << level.dump(1);
        return to.string();
    }();
    return root;
}

std::string contentFor(bool city) { return city ? std::string(IRONSHIFT_CONTENT_DIR) : emptyLotContent(); }

// Construction stops short of the scene, which load() brings in, so engine set-up stays out of the
// time load() returns.
struct Level {
    explicit Level(bool city) {
        resetGame();
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{.contentRoot = contentFor(city)});
        engine::Bootstrap(*engine);
    }
    ~Level() {
        // The engine goes first, by hand: left to the member's own destructor it would be torn
        // down after resetGame, and anything the teardown changed in the class-wide state would
        // stay.
        engine.reset();
        resetGame();
    }
    double load() {
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        if (!engine->system<engine::SceneManager>().loadNow("Level", error)) throw std::runtime_error(error);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::unique_ptr<engine::Engine> engine;
};

void BM_LevelLoad(benchmark::State& state) {
    const bool city = state.range(0) != 0;
    int objects = 0, colliders = 0, renderers = 0;
    for (auto _ : state) {
        // Each pass gets a fresh engine. Only the time from load() is reported, so set-up,
        // counting and teardown are left out.
        Level level(city);
        state.SetIterationTime(level.load());
        // Zeroed each pass, so the counters describe one level and not the sum of ten.
        objects = colliders = renderers = 0;
        for (const auto& object : level.engine->objects()) {
            if (!object) continue;
            ++objects;
            colliders += static_cast<int>(object->GetComponents<engine::Collider>().size());
            renderers += static_cast<int>(object->GetComponents<engine::MeshRenderer>().size());
        }
    }
    state.counters["objects"] = objects;
    state.counters["colliders"] = colliders;
    state.counters["renderers"] = renderers;
    state.SetLabel(city ? "city" : "empty lot");
}

void BM_LevelFrame(benchmark::State& state) {
    const bool city = state.range(0) != 0;
    Level level(city);
    level.load();
    // This step and the 30 warm-up steps make 31 untimed frames, about half a second of play.
    level.engine->step(kFrame);
    level.engine->system<engine::AdSdk>().acceptPrivacyDialog();
    for (int i = 0; i < kWarmUpFrames; ++i) level.engine->step(kFrame);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.engine->step(kFrame);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetLabel(city ? "city" : "empty lot");
}

void BM_PlanCity(benchmark::State& state) {
    // Filled once outside the loop, so only the planning is timed. The corners given make the
    // plaza 160 by 160 and the park 108 by 108.
    game::CitySettings settings;
    settings.paletteSize = 6;
    settings.harbourLine = -262.0f;
    settings.openAreas = {{"Plaza", {-80, -80}, {80, 80}, ""}, {"Park", {-264, 96}, {-156, 204}, "Grass"}};
    for (auto _ : state) benchmark::DoNotOptimize(game::PlanCity(settings));
}

BENCHMARK(BM_LevelLoad)->Arg(0)->Arg(1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
// 600 iterations of 1/60 s are 10 s of simulated play on one Level; each repetition calls the
// function again and so starts from a new one.
BENCHMARK(BM_LevelFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->UseManualTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanCity)->Unit(benchmark::kMicrosecond);

}  // namespace
