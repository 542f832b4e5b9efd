// The level scene at its heaviest. BM_LoadLevelTen loads the level scene for level 10 and activates
// it (its first frame, where the layout is shown and every Start runs) in a fresh game, which reads each
// template file on first use, and BM_ReloadLevelTen again in a game that has; BM_ParseLevelJson parses the
// same file alone, the floor a load cannot go under. BM_BotPlaysLevel plays a level headless as the
// scripted player does, from the level selection through the win, and reports the median and the
// slowest tenth of its frames (logic and physics: one Engine::step each) and the process's peak memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/GlobalFlags.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "platform/bootstrap/Bootstrap.h"
#include "platform/character/HitCounter.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/bot/Bot.h"
#include "tests/game/bot/LevelScripts.h"

namespace {

void resetGame() {
    game::RegisterGameTypes();
    game::ResetGlobalFlags();
    engine::ThirdPersonController::aiming = false;
    engine::HitCounter::count = 0;
}

std::unique_ptr<engine::Engine> startGame() {
    resetGame();
    auto game = std::make_unique<engine::Engine>(
        engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR, .seed = bot::kSeed});
    engine::Bootstrap(*game);
    return game;
}

// Peak resident memory of this process so far, megabytes.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void BM_LoadLevelTen(benchmark::State& state) {
    for (auto _ : state) {
        auto game = startGame();
        game::LevelSelectionManager::levelnumber = 10;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        if (!game->system<engine::SceneManager>().loadNow("Level", error)) throw std::runtime_error(error);
        game->step(0.02);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The same load again in the running game (a restart, or the next level): its templates are read.
void BM_ReloadLevelTen(benchmark::State& state) {
    auto game = startGame();
    game::LevelSelectionManager::levelnumber = 10;
    std::string error;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!game->system<engine::SceneManager>().loadNow("Level", error)) throw std::runtime_error(error);
        game->step(0.02);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_ParseLevelJson(benchmark::State& state) {
    std::ifstream file(std::string(IRONSHIFT_CONTENT_DIR) + "/scenes/Level.json");
    std::stringstream text;
    text << file.rdbuf();
    const std::string json = text.str();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(json));
}

void BM_BotPlaysLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<double> frames;
    for (auto _ : state) {
        auto game = startGame();
        engine::PlayerPrefs::SetInt(game::PrefKeys::LevelRequested, level - 1);
        bot::Bot player(*game);
        player.onFrame = [&](double seconds) {
            if (engine::SceneManager::GetActiveScene().name == "Level") frames.push_back(seconds);
        };
        if (!player.launch() || !bot::play(player, bot::allLevels()[static_cast<size_t>(level - 1)]))
            state.SkipWithError("the bot did not win the level");
    }
    std::sort(frames.begin(), frames.end());
    if (frames.empty()) return;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = frames[frames.size() / 2] * 1000.0;
    state.counters["p90_ms"] = frames[frames.size() * 9 / 10] * 1000.0;
    state.counters["peak_MB"] = peakMegabytes();
}

BENCHMARK(BM_LoadLevelTen)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadLevelTen)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLevelJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotPlaysLevel)->DenseRange(4, 10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
