// A frame of the game in a fight: the shipped level with 50 awake enemies of the shipped kinds closing
// on the robot and 300 shots in flight, against the same level without them. One iteration is one
// headless Engine::step of 1/60 s, timed alone; the top-up of the shots and the counting around it are
// left out.
//
// The scene is the "Level" scene as shipped, its own test lot included: with it the baseline is the
// level a player stands in, and its handful of dormant enemies and targets costs little and the same on
// every run, so it is no source of noise (the baseline's spread is reported with the figures). Both
// sides play episodes of 10 s from a fresh engine on the same seed, so every repetition measures the
// same frames: the enemies driving and walking in from 18 to 48 m out, then standing round the robot
// and firing. The robot stands still; the projectiles are the enemies' own shots plus shipped shots
// flying level high over the lot, topped up to 300 before each frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/GlobalFlags.h"
#include "game/combat/ProjectileFlight.h"
#include "game/combat/SpawnProjectilesScript1.h"
#include "game/combat/SpawnProjectilesScript2.h"
#include "game/core/GameControllerMain.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyActive.h"
#include "game/enemies/EnemyVehicle.h"
#include "game/enemies/carAi.h"
#include "game/enemies/carAi1.h"
#include "game/enemies/carAi3.h"
#include "game/enemies/carAi4.h"
#include "game/enemies/carAiNw.h"
#include "game/enemies/gangstermanger.h"
#include "game/menus/LevelSelectionManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/bootstrap/Bootstrap.h"
#include "platform/character/HitCounter.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/UiTesting.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kEpisodeFrames = 600;
constexpr int kWarmUpFrames = 30;  // the loads' Start calls and the robot settling
constexpr int kEnemies = 50;
constexpr int kProjectiles = 300;
// The bench's own shots fly this high, clear of the tallest block, and are replaced past kShotRange.
constexpr float kShotFloor = 35.0f, kShotCeiling = 60.0f, kShotStart = 50.0f, kShotRange = 80.0f;
// A shot farther out than this from the robot is out of the fight and not counted in flight.
constexpr float kLotRange = 100.0f;

double millis(double seconds) { return seconds * 1e3; }

double median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    const auto middle = samples.begin() + static_cast<long>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

float flat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The game as the application starts it: its types, its class-wide state at launch values, the level
// number and kill target the level flow tests play with.
void resetGame() {
    game::RegisterGameTypes();
    game::ResetGlobalFlags();
    engine::ThirdPersonController::aiming = false;
    engine::HitCounter::count = 0;
    game::LevelSelectionManager::levelnumber = 1;
    game::GameControllerMain::TotalEnemies = 10;
}

// The shipped enemy kinds, cycled through the fifty.
enum class Kind { EnemyCar, EnemyCar12, ArmedWalker, Walker, Gangster, FootSoldier };
constexpr std::array<Kind, 6> kKinds = {Kind::EnemyCar, Kind::EnemyCar12, Kind::ArmedWalker,
                                        Kind::Walker,   Kind::Gangster,   Kind::FootSoldier};
const char* templateName(Kind kind) {
    switch (kind) {
        case Kind::EnemyCar:
            return "EnemyCar";
        case Kind::EnemyCar12:
            return "EnemyCar12";
        case Kind::ArmedWalker:
            return "ArmedWalker";
        case Kind::Walker:
            return "Walker";
        case Kind::Gangster:
            return "Gangster";
        case Kind::FootSoldier:
            return "FootSoldier";
    }
    return "";
}

// The city blocks' centres on the ground; each is 12 m square.
constexpr std::array<std::array<float, 2>, 8> kBlocks = {
    {{-30, 30}, {30, 30}, {-30, -30}, {30, -30}, {0, 64}, {-55, 0}, {55, 0}, {0, -72}}};

// Spread over the lot from 18 to 48 m out on a golden-angle spiral, clear of the blocks.
Vector3 enemyPlace(int index) {
    float angle = 2.39996f * static_cast<float>(index);
    const float radius = 18.0f + static_cast<float>((index * 7) % 31);
    for (;;) {
        const Vector3 at{radius * std::sin(angle), 0.0f, radius * std::cos(angle)};
        const bool clear = std::none_of(kBlocks.begin(), kBlocks.end(), [&](const auto& b) {
            return std::abs(at.x - b[0]) < 9.0f && std::abs(at.z - b[1]) < 9.0f;
        });
        if (clear) return at;
        angle += 0.15f;
    }
}

// One episode's engine on the shipped level, with or without the fight.
class Episode {
  public:
    explicit Episode(bool fight) : fight_(fight) {
        resetGame();
        engine_ =
            std::make_unique<engine::Engine>(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR});
        engine::Bootstrap(*engine_);
        std::string error;
        if (!scenes().loadNow("Level", error)) throw std::runtime_error(error);
        engine_->step(kFrame);
        engine_->system<engine::AdSdk>().acceptPrivacyDialog();
        robot_ = find("Robot");
        car_ = find("Car1");
        jet_ = find("Airjet");
        if (fight_) {
            enemyShot_ = &shipped("EnemyShot");
            robotShot_ = &shipped("RobotShot");
            torpedo_ = &shipped("Torpedo");
            for (int i = 0; i < kEnemies; ++i) addEnemy(kKinds[i % kKinds.size()], enemyPlace(i));
        }
        for (int i = 0; i < kWarmUpFrames; ++i) {
            prepareFrame();
            engine_->step(kFrame);
        }
    }
    ~Episode() {
        engine_.reset();
        resetGame();
    }

    // The shots topped up to 300 in flight and the live enemies counted, before a frame.
    void prepareFrame() {
        if (!fight_) return;
        inFlight_ = 0;
        for (game::ProjectileFlight* shot : engine::Object::FindObjectsOfType<game::ProjectileFlight>())
            if (!shot->collided && flat(shot->transform().position()) < kLotRange) ++inFlight_;
        for (Ref<GameObject>& shot : shots_) {
            GameObject* live = shot.get();
            if (live && flat(live->transform().position()) > kShotRange) {
                engine::Object::Destroy(live);
                shot.reset();
                --inFlight_;
            }
        }
        std::erase_if(shots_, [](const Ref<GameObject>& shot) { return shot.empty(); });
        for (; inFlight_ < kProjectiles; ++inFlight_) launchShot();
        enemiesAlive_ = 0;
        for (game::EnemyVehicle* enemy : engine::Object::FindObjectsOfType<game::EnemyVehicle>())
            if (!enemy->IsDead && enemy->enabled()) ++enemiesAlive_;
        for (game::EnemyAI* soldier : engine::Object::FindObjectsOfType<game::EnemyAI>())
            if (!soldier->IsDead && soldier->enabled()) ++enemiesAlive_;
    }
    double timedStep() {
        const auto start = std::chrono::steady_clock::now();
        engine_->step(kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    int inFlight() const { return inFlight_; }
    int enemiesAlive() const { return enemiesAlive_; }

  private:
    engine::SceneManager& scenes() { return engine_->system<engine::SceneManager>(); }
    GameObject& find(const char* path) {
        GameObject* found = engine::UiTesting::find(*engine_, path);
        if (!found) throw std::runtime_error(std::string("the level has no ") + path);
        return *found;
    }
    engine::Template& shipped(const char* name) {
        std::string error;
        engine::Template* t = scenes().assets().findTemplate(name, error);
        if (!t) throw std::runtime_error(error);
        return *t;
    }

    // A copy of the kind's template wired as the level wires its own, then woken as the player's
    // arrival in its range would wake it.
    void addEnemy(Kind kind, Vector3 at) {
        const Quaternion facing = Quaternion::LookRotation(Vector3{0, 0, 0} - at);
        at.y = kind == Kind::EnemyCar || kind == Kind::EnemyCar12 ? 0.6f : 0.05f;
        GameObject& enemy = engine::Object::Instantiate(shipped(templateName(kind)), at, facing);
        const std::vector<Ref<engine::Template>> shots{Ref<engine::Template>(enemyShot_)};
        Ref<GameObject> camera(&find("Main Camera"));
        const auto arm = [&](game::ProjectileLauncher* launcher) {
            launcher->VFXs = shots;
            launcher->cameras = camera;
        };
        const auto chase = [&](auto* ai) {
            ai->Player = car_;
            ai->robot = robot_;
            ai->jet = jet_;
        };
        engine::CharacterController& arrival = *robot_->GetComponent<engine::CharacterController>();
        switch (kind) {
            case Kind::EnemyCar:
                chase(enemy.GetComponent<game::carAi>());
                arm(enemy.GetComponent<game::SpawnProjectilesScript1>());
                enemy.GetComponent<game::EnemyActive2>()->OnTriggerEnter(arrival);
                break;
            case Kind::EnemyCar12:
                chase(enemy.GetComponent<game::carAiNw>());
                arm(enemy.GetComponent<game::SpawnProjectilesScript1>());
                enemy.GetComponent<game::EnemyActive4>()->OnTriggerEnter(arrival);
                break;
            case Kind::ArmedWalker:
                chase(enemy.GetComponent<game::carAi3>());
                arm(enemy.GetComponent<game::SpawnProjectilesScript1>());
                enemy.GetComponent<game::EnemyActive1>()->OnTriggerEnter(arrival);
                break;
            case Kind::Walker:
                chase(enemy.GetComponent<game::carAi4>());
                arm(enemy.GetComponent<game::SpawnProjectilesScript2>());
                enemy.GetComponent<game::EnemyActive3>()->OnTriggerEnter(arrival);
                break;
            case Kind::Gangster:
                enemy.GetComponent<game::carAi1>()->torpedoPrefab = Ref<engine::Template>(torpedo_);
                enemy.GetComponentInChildren<game::gangstermanger>()->OnTriggerEnter(arrival);
                break;
            case Kind::FootSoldier:
                break;  // walks at the robot's chase mark from its first frame
        }
    }

    // A shipped shot flying level high over the lot, half of them the robot's.
    void launchShot() {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float angle = 6.2831853f * unit(random_), radius = kShotStart * std::sqrt(unit(random_));
        const Vector3 at{radius * std::sin(angle), kShotFloor + (kShotCeiling - kShotFloor) * unit(random_),
                         radius * std::cos(angle)};
        const Quaternion heading = Quaternion::Euler(0.0f, 360.0f * unit(random_), 0.0f);
        engine::Template& shot = (launched_++ % 2 == 0) ? *enemyShot_ : *robotShot_;
        shots_.emplace_back(&engine::Object::Instantiate(shot, at, heading));
    }

    bool fight_;
    std::unique_ptr<engine::Engine> engine_;
    Ref<GameObject> robot_, car_, jet_;
    engine::Template* enemyShot_ = nullptr;
    engine::Template* robotShot_ = nullptr;
    engine::Template* torpedo_ = nullptr;
    std::vector<Ref<GameObject>> shots_;
    std::mt19937 random_{7};
    int launched_ = 0;
    int inFlight_ = 0;
    int enemiesAlive_ = 0;
};

// Frames played episode after episode, each one's time kept.
class Player {
  public:
    explicit Player(bool fight) : fight_(fight) {}

    // One frame's time, in seconds; a new episode begins every kEpisodeFrames frames.
    double frame() {
        if (played_ % kEpisodeFrames == 0) {
            episode_.reset();
            episode_ = std::make_unique<Episode>(fight_);
        }
        ++played_;
        episode_->prepareFrame();
        enemies_ += episode_->enemiesAlive();
        projectiles_ += episode_->inFlight();
        const double seconds = episode_->timedStep();
        frames_.push_back(seconds);
        return seconds;
    }
    // enemies counts every live enemy behaviour on the level, the five of its own lot among them.
    void report(benchmark::State& state) const {
        const double n = std::max(1, played_);
        state.counters["frame_ms_median"] = millis(median());
        state.counters["enemies"] = enemies_ / n;
        state.counters["projectiles"] = projectiles_ / n;
    }
    double median() const { return ::median(frames_); }

  private:
    bool fight_;
    std::unique_ptr<Episode> episode_;
    std::vector<double> frames_;
    int played_ = 0;
    double enemies_ = 0, projectiles_ = 0;
};

// The level alone: the baseline.
void BM_LevelFrame(benchmark::State& state) {
    Player level(false);
    for (auto _ : state) state.SetIterationTime(level.frame());
    level.report(state);
}

// The level in the fight; a baseline is played first in the same run, for the ratio.
void BM_CombatFrame(benchmark::State& state) {
    Player level(false);
    for (int i = 0; i < kEpisodeFrames; ++i) level.frame();
    Player fight(true);
    for (auto _ : state) state.SetIterationTime(fight.frame());
    fight.report(state);
    state.counters["baseline_ms_median"] = millis(level.median());
    state.counters["ratio"] = level.median() > 0 ? fight.median() / level.median() : 0.0;
}

BENCHMARK(BM_LevelFrame)
    ->Iterations(kEpisodeFrames)
    ->UseManualTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombatFrame)
    ->Iterations(kEpisodeFrames)
    ->UseManualTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
