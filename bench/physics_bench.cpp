// Cost of the engine's physics layers against bare Bullet on the same scenes: closest-hit ray casts
// through static boxes, and fixed steps of falling dynamic boxes. Each is measured on the bare world
// (PhysicsWorld) and through the components game code uses (Physics::Raycast, Rigidbody in a running engine).
// Also a frame of particles striking the world, the heaviest user of queries, and a character's move
// through the box field, which sweeps each pass and then looks for what it rests against.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bootstrap/Bootstrap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::BodyDesc;
using engine::PhysicsWorld;
using engine::ShapeDesc;
using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr float kRayLength = 100.0f;
// Each step benchmark restarts its pile this often, so it measures falling, landing and settling alike.
constexpr int kStepsPerEpisode = 150;

// Small deterministic generator: both sides of a comparison see the same scene and rays.
class Lcg {
  public:
    float next01() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next01(); }

  private:
    uint64_t state_ = 12345;
};

struct Box {
    Vector3 position;
    Vector3 halfExtents;
};

float fieldSize(int count) { return 3.0f * std::sqrt(static_cast<float>(count)); }

std::vector<Box> staticField(int count) {
    Lcg rng;
    std::vector<Box> boxes;
    const float size = fieldSize(count);
    for (int i = 0; i < count; ++i) {
        const Vector3 half{rng.range(0.3f, 1.2f), rng.range(0.3f, 2.0f), rng.range(0.3f, 1.2f)};
        boxes.push_back({{rng.range(0, size), half.y, rng.range(0, size)}, half});
    }
    return boxes;
}

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit
};

std::vector<Ray> rays(int boxCount) {
    Lcg rng;
    std::vector<Ray> out;
    const float size = fieldSize(boxCount);
    for (int i = 0; i < 4096; ++i) {
        const Vector3 from{rng.range(0, size), rng.range(0.5f, 6.0f), rng.range(0, size)};
        const Vector3 to{rng.range(0, size), 0.0f, rng.range(0, size)};
        out.push_back({from, (to - from).normalized()});
    }
    return out;
}

std::vector<Box> fallingPile(int count) {
    std::vector<Box> boxes;
    const int side = static_cast<int>(std::ceil(std::sqrt(count / 10.0)));
    for (int i = 0; i < count; ++i) {
        const int column = i % (side * side);
        const int layer = i / (side * side);
        boxes.push_back({{1.5f * static_cast<float>(column % side), 1.0f + 1.2f * static_cast<float>(layer),
                          1.5f * static_cast<float>(column / side) + 0.1f * static_cast<float>(layer % 3)},
                         {0.5f, 0.5f, 0.5f}});
    }
    return boxes;
}

// The bare Bullet world both comparisons run against.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void add(const Box& box, float mass) {
        shapes.push_back(
            std::make_unique<btBoxShape>(btVector3(box.halfExtents.x, box.halfExtents.y, box.halfExtents.z)));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform.setOrigin(btVector3(box.position.x, box.position.y, box.position.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
};

void addBox(PhysicsWorld& world, const Box& box, float mass) {
    BodyDesc d;
    d.shapes = {ShapeDesc::box(box.halfExtents)};
    d.position = box.position;
    d.mass = mass;
    d.angularDrag = 0;  // bare Bullet bodies have no damping: keep the two simulations identical
    world.createBody(d);
}

const Box kGround{{0, -0.5f, 0}, {1000, 0.5f, 1000}};

// The same box as a scene object: a BoxCollider, and a Rigidbody when it has mass.
void addBoxObject(const Box& box, float mass) {
    engine::GameObject& object = engine::GameObject::Create("Box");
    object.transform().SetPosition(box.position);
    object.AddComponent<engine::BoxCollider>().SetSize(box.halfExtents * 2.0f);
    if (mass > 0) {
        auto& rb = object.AddComponent<engine::Rigidbody>();
        rb.SetMass(mass);
        rb.SetAngularDrag(0);  // as the bare bodies
    }
}

void BM_RaycastPhysicsWorld(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PhysicsWorld world;
    for (const Box& b : staticField(count)) addBox(world, b, 0);
    const std::vector<Ray> cast = rays(count);
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = cast[i++ & 4095];
        const auto hit = world.raycast(r.origin, r.direction, kRayLength, engine::kAllLayers);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}

void BM_RaycastEngine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine game;
    engine::Bootstrap(game);
    for (const Box& b : staticField(count)) addBoxObject(b, 0);
    game.step(kStep);
    const std::vector<Ray> cast = rays(count);
    std::size_t i = 0;
    int hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        const Ray& r = cast[i++ & 4095];
        hits += engine::Physics::Raycast(r.origin, r.direction, hit, kRayLength, engine::Physics::AllLayers);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}

void BM_RaycastBullet(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BareWorld bare;
    for (const Box& b : staticField(count)) bare.add(b, 0);
    bare.world.updateAabbs();
    const std::vector<Ray> cast = rays(count);
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = cast[i++ & 4095];
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        const btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kRayLength;
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        bare.world.rayTest(from, to, callback);
        hits += callback.hasHit();
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}

void BM_StepPhysicsWorld(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<Box> pile = fallingPile(count);
    std::unique_ptr<PhysicsWorld> world;
    int steps = kStepsPerEpisode;
    std::size_t events = 0;
    for (auto _ : state) {
        if (steps == kStepsPerEpisode) {
            state.PauseTiming();
            world = std::make_unique<PhysicsWorld>();
            addBox(*world, kGround, 0);
            for (const Box& b : pile) addBox(*world, b, 1);
            steps = 0;
            state.ResumeTiming();
        }
        world->step(kStep);
        events += world->contactEvents().size();
        ++steps;
    }
    state.counters["events/step"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}

// One engine frame of one fixed step: transforms pushed, the world stepped, poses written back to the
// transforms and contacts turned into (here unheard) callbacks.
void BM_StepEngine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<Box> pile = fallingPile(count);
    std::unique_ptr<engine::Engine> game;
    int steps = kStepsPerEpisode;
    for (auto _ : state) {
        if (steps == kStepsPerEpisode) {
            state.PauseTiming();
            game.reset();  // one engine at a time
            game = std::make_unique<engine::Engine>();
            engine::Bootstrap(*game);
            addBoxObject(kGround, 0);
            for (const Box& b : pile) addBoxObject(b, 1);
            steps = 0;
            state.ResumeTiming();
        }
        game->step(kStep);
        ++steps;
    }
}

void BM_StepBullet(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<Box> pile = fallingPile(count);
    std::unique_ptr<BareWorld> bare;
    int steps = kStepsPerEpisode;
    for (auto _ : state) {
        if (steps == kStepsPerEpisode) {
            state.PauseTiming();
            bare = std::make_unique<BareWorld>();
            bare->add(kGround, 0);
            for (const Box& b : pile) bare->add(b, 1);
            steps = 0;
            state.ResumeTiming();
        }
        bare->world.stepSimulation(kStep, 0, kStep);
        ++steps;
    }
}

// Hears the strikes as a game handler would.
class StrikeCounter : public engine::Behaviour {
  public:
    int heard = 0;
    void OnParticleCollision(engine::GameObject&) override { ++heard; }
};

// One engine frame of 1000 particles that all strike the ground among 1000 static boxes: gravity pulls them
// onto it each frame and a bounce of 0 keeps them there, so each frame sweeps and strikes every one, with
// messages on. Arg: 0 collision off (the frame without it), 1 particles as points (rays), 2 as spheres.
void BM_ParticleCollisionFrame(benchmark::State& state) {
    constexpr int kParticles = 1000;
    const int mode = static_cast<int>(state.range(0));
    engine::Engine game;
    engine::Bootstrap(game);
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.transform().SetPosition(kGround.position);
    ground.AddComponent<engine::BoxCollider>().SetSize(kGround.halfExtents * 2.0f);
    auto& heard = ground.AddComponent<StrikeCounter>();
    for (const Box& b : staticField(1000)) addBoxObject(b, 0);
    const float size = fieldSize(1000);
    engine::GameObject& fx = engine::GameObject::Create("Fx");
    fx.transform().SetPosition({size / 2, 5, size / 2});
    fx.transform().SetRotation(engine::Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.main.startLifetime = 1e6f;
    ps.main.startSpeed = engine::ParticleRange(0.5f, 2.0f);
    ps.main.startSize = 0.2f;
    ps.main.gravityModifier = 1.0f;
    ps.main.maxParticles = kParticles;
    ps.main.simulationSpace = engine::ParticleSimulationSpace::World;
    ps.emission.rateOverTime = 0;
    ps.shape.radius = size / 2;
    ps.shape.angle = 10;
    ps.collision.enabled = mode > 0;
    ps.collision.bounce = 0;
    ps.collision.radiusScale = mode == 2 ? 1.0f : 0.0f;
    ps.collision.sendCollisionMessages = true;
    ps.Emit(kParticles);
    game.runFor(3.0, kStep);  // every particle down and resting
    std::size_t strikes = 0;
    heard.heard = 0;
    for (auto _ : state) {
        game.step(kStep);
        strikes += ps.collisionEvents().size();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["strikes/frame"] = static_cast<double>(strikes) / frames;
    state.counters["messages/frame"] = heard.heard / frames;
}

// One move of a walking character with a little gravity, through the static field: it runs into boxes,
// slides along them and stands beside them.
void BM_MoveCharacter(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PhysicsWorld world;
    addBox(world, kGround, 0);
    for (const Box& box : staticField(count)) addBox(world, box, 0);
    const float size = fieldSize(count);
    engine::CharacterDesc d;
    d.position = {size * 0.5f, 1.1f, size * 0.5f};
    const engine::BodyId character = world.createCharacter(d);
    world.step(kStep);
    std::size_t hits = 0;
    float heading = 0;
    for (auto _ : state) {
        heading += 0.01f;
        const Vector3 walk{std::sin(heading) * 0.1f, -0.05f, std::cos(heading) * 0.1f};
        hits += world.moveCharacter(character, walk)->hits.size();
    }
    state.counters["hits/move"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_RaycastPhysicsWorld)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RaycastEngine)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RaycastBullet)->Arg(1000)->Arg(10000);
// Whole episodes, so both sides average the same mix of falling, landing and resting.
BENCHMARK(BM_StepPhysicsWorld)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3 * kStepsPerEpisode)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepEngine)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3 * kStepsPerEpisode)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepBullet)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3 * kStepsPerEpisode)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveCharacter)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ParticleCollisionFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
