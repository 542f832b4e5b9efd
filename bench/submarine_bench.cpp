// The submarine mode under load. BM_SubmarineFrame runs the shipped "Submarine" scene headless with 30
// targets in the water and 100 projectiles in flight (topped up before every frame) and reports the
// median and the slowest tenth of its frames (logic and physics: one Engine::step each).
// BM_TileCrossing10000 drives the sea floor's tile controller across 10,000 sectors and counts the heap
// allocations made while it does (a replaced global operator new): after the first nine tiles a sector
// change only moves tiles, so the count must stay at zero.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/GlobalFlags.h"
#include "game/submarine/DamageController.h"
#include "game/submarine/LeakController.h"
#include "game/submarine/TorpedoTarget.h"
#include "game/world/TerrainTileController.h"
#include "platform/ads/AdSdk.h"
#include "platform/bootstrap/Bootstrap.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/prefs/PlayerPrefs.h"

// The counting operator new below pairs with free(); the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> allocations{0};
std::atomic<bool> counting{false};

}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::unique_ptr<engine::Engine> startGame() {
    game::RegisterGameTypes();
    game::ResetGlobalFlags();
    auto made = std::make_unique<engine::Engine>(
        engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR, .seed = 15});
    engine::Bootstrap(*made);
    return made;
}

engine::Template& templateNamed(engine::Engine& game, const char* name) {
    std::string error;
    engine::Template* found = game.system<engine::SceneManager>().assets().findTemplate(name, error);
    if (found == nullptr) throw std::runtime_error(error);
    return *found;
}

void BM_SubmarineFrame(benchmark::State& state) {
    auto game = startGame();
    engine::PlayerPrefs::SetInt(engine::AdSdk::kPrivacyAcceptedKey, 1);
    std::string error;
    if (!game->system<engine::SceneManager>().loadNow("Submarine", error)) throw std::runtime_error(error);
    game->step(0.02);
    engine::GameObject& sub = *engine::GameObject::Find("Submarine");
    // The hull must outlast the run, or the scene would change under the measurement.
    sub.GetComponent<game::DamageController>()->currentHP = 1e9f;
    sub.GetComponent<game::LeakController>()->hullCapacity = 1e9f;
    const engine::Vector3 centre = sub.transform().position();

    engine::Template& target = templateNamed(*game, "SubTarget");

    const std::vector<engine::Template*> kinds{&templateNamed(*game, "SubShot"),
                                               &templateNamed(*game, "SubEnemyShot"),
                                               &templateNamed(*game, "SubTorpedo")};
    std::vector<engine::Ref<engine::GameObject>> flying;
    // Targets the shots sink are replaced too, so every frame has its 30.
    auto topUp = [&] {
        for (auto n = engine::Object::FindObjectsOfType<game::TorpedoTarget>().size(); n < 30; ++n)
            engine::Object::Instantiate(target,
                                        centre + engine::Vector3(engine::Random::Range(-120.0f, 120.0f),
                                                                 engine::Random::Range(-15.0f, 15.0f),
                                                                 engine::Random::Range(40.0f, 200.0f)),
                                        engine::Quaternion::identity());
        std::erase_if(flying,
                      [](const engine::Ref<engine::GameObject>& p) { return !p || !p->activeInHierarchy(); });
        while (flying.size() < 100) {
            engine::Template& kind = *kinds[flying.size() % kinds.size()];
            const engine::Vector3 from = centre + engine::Random::insideUnitSphere() * 60.0f;
            flying.emplace_back(engine::Object::Instantiate(kind, from, engine::Random::rotation()));
        }
    };

    std::vector<double> frames;
    for (auto _ : state) {
        topUp();
        const auto start = std::chrono::steady_clock::now();
        game->step(1.0 / 60.0);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2] * 1e3;
    state.counters["p90_ms"] = frames[frames.size() * 9 / 10] * 1e3;
    state.counters["targets"] =
        static_cast<double>(engine::Object::FindObjectsOfType<game::TorpedoTarget>().size());
}
BENCHMARK(BM_SubmarineFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);

void BM_TileCrossing10000(benchmark::State& state) {
    auto game = startGame();
    std::string error;
    auto& assets = game->system<engine::SceneManager>().assets();
    if (!assets.addTemplate("Tile", R"({"name": "Tile"})", error)) throw std::runtime_error(error);
    engine::Transform& sub = engine::GameObject::Create("Submarine").transform();
    auto& tiles = engine::GameObject::Create("SeaFloor").AddComponent<game::TerrainTileController>();
    tiles.terrainPrefab = assets.findTemplate("Tile", error);
    tiles.submarineTransform = &sub;
    game->step(0.02);  // the first nine tiles

    for (auto _ : state) {
        allocations = 0;
        counting = true;
        // Ten thousand crossings: east along a row, then zigzagging back across it diagonally.
        for (int i = 0; i < 10000; ++i) {
            const float x = 250.0f + 500.0f * static_cast<float>(i % 200);
            const float z = 250.0f + 500.0f * static_cast<float>((i / 200) % 2 == 0 ? i % 3 : -(i % 2));
            sub.SetPosition({x, -20.0f, z});
            tiles.Update();
        }
        counting = false;
        if (allocations.load() != 0) state.SkipWithError("a sector change allocated");
    }
    state.counters["allocations"] = static_cast<double>(allocations.load());
    state.counters["tiles"] = static_cast<double>(tiles.terrains.size());
}
BENCHMARK(BM_TileCrossing10000)->Unit(benchmark::kMillisecond);

}  // namespace
