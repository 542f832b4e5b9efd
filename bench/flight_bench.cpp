// A frame of the air-combat mode with aircraft flying and fighting, at 10, 20 and 40 aircraft. One
// iteration is one headless Engine::step of 1/60 s (logic and physics), timed alone.
//
// The scene is the shipped "AirCombat" battle with its own aircraft and spawners taken out; in their
// place half the aircraft are enemies around the island and half are the player's side (the player's
// jet, flying straight, and wingmen) coming in from the south, all of the shipped templates. Nobody
// dies, so that every frame has the same count in the air: each aircraft's hit points are set out of
// reach, and the fight (picking targets, chasing, breaking away, gunfire with its rays, sparks and
// rounds) goes on. Episodes of 10 s from a fresh engine on the same seed, so every repetition
// measures the same frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/GlobalFlags.h"
#include "game/flight/DamageManager.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/RayShoot.h"
#include "platform/ads/AdSdk.h"
#include "platform/bootstrap/Bootstrap.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kEpisodeFrames = 600;
constexpr int kWarmUpFrames = 30;
constexpr int kOutOfReach = 1'000'000'000;

double median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    const auto middle = samples.begin() + static_cast<long>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

class Episode {
  public:
    explicit Episode(int aircraft) {
        game::RegisterGameTypes();
        game::ResetGlobalFlags();
        engine_ =
            std::make_unique<engine::Engine>(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR});
        engine::Bootstrap(*engine_);
        engine::Random::InitState(7);
        std::string error;
        if (!scenes().loadNow("AirCombat", error)) throw std::runtime_error(error);
        engine_->step(kFrame);
        engine_->system<engine::AdSdk>().acceptPrivacyDialog();
        for (const char* name : {"EnemySpawnerNorth", "EnemySpawnerEast"})
            engine::Object::Destroy(GameObject::Find(name));
        for (const char* tag : {"Enemy", "Wingman"})
            for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) engine::Object::Destroy(go);
        const int enemies = aircraft / 2;
        for (int i = 0; i < enemies; ++i)
            add("AirEnemy", place(i, {0, 180, 1000}), Quaternion::Euler(0, 180, 0));
        // The player's jet is one of its side.
        for (int i = 0; i < aircraft - enemies - 1; ++i) add("AirWingman", place(i, {0, 150, -150}), {});
        for (game::DamageManager* d : engine::Object::FindObjectsOfType<game::DamageManager>())
            d->HP = kOutOfReach;
        engine_->step(kFrame);
        for (int i = 0; i < kWarmUpFrames; ++i) engine_->step(kFrame);
    }
    ~Episode() {
        engine_.reset();
        game::ResetGlobalFlags();
    }
    double timedStep() {
        const auto start = std::chrono::steady_clock::now();
        engine_->step(kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    static int rounds() {
        return static_cast<int>(engine::Object::FindObjectsOfType<game::RayShoot>().size());
    }
    static int flying() {
        return static_cast<int>(engine::Object::FindObjectsOfType<game::FlightSystem>().size());
    }

  private:
    engine::SceneManager& scenes() { return engine_->system<engine::SceneManager>(); }
    // Spread in a loose block around the point, 40 units apart.
    static Vector3 place(int i, Vector3 around) {
        return around + Vector3(static_cast<float>((i % 5) - 2) * 40.0f,
                                static_cast<float>((i / 5) % 3) * 25.0f, static_cast<float>(i / 15) * 60.0f);
    }
    void add(const char* name, Vector3 at, Quaternion facing) {
        std::string error;
        engine::Template* t = scenes().assets().findTemplate(name, error);
        if (!t) throw std::runtime_error(error);
        engine::Object::Instantiate(*t, at, facing);
    }
    std::unique_ptr<engine::Engine> engine_;
};

void BM_AirCombatFrame(benchmark::State& state) {
    const int aircraft = static_cast<int>(state.range(0));
    std::unique_ptr<Episode> episode;
    std::vector<double> frames;
    int played = 0;
    double inAir = 0, shots = 0;
    for (auto _ : state) {
        if (played % kEpisodeFrames == 0) {
            episode.reset();
            episode = std::make_unique<Episode>(aircraft);
        }
        ++played;
        const double seconds = episode->timedStep();
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
        if (played % 60 == 0) {
            inAir += Episode::flying();
            shots += Episode::rounds();
        }
    }
    const double m = median(frames);
    state.counters["frame_ms_median"] = m * 1e3;
    state.counters["us_per_aircraft"] = m * 1e6 / aircraft;
    state.counters["aircraft_in_air"] = inAir / std::max(1, played / 60);
    // Gunfire rounds alive at a time (each lives 0.9 s): the fight is on.
    state.counters["rounds_in_air"] = shots / std::max(1, played / 60);
}
BENCHMARK(BM_AirCombatFrame)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Iterations(kEpisodeFrames)
    ->UseManualTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
