// Cost of a frame where little or nothing moves, against bare Bullet on the same scene: boxes resting
// asleep on the ground, and a city of static colliders with nothing moving at all. The static city is also
// set against a frame of 1,000 boxes awake, the busy frame it should stay far below.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/bootstrap/Bootstrap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr float kSpacing = 3.0f;  // metres between neighbours: no two boxes touch
const Vector3 kHalf{0.5f, 0.5f, 0.5f};

// Box i of a square grid, resting on the ground (its bottom at y = 0) or, for the city, standing on it.
Vector3 gridPosition(int i, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    return {kSpacing * static_cast<float>(i % side), kHalf.y, kSpacing * static_cast<float>(i / side)};
}

float groundHalf(int count) { return kSpacing * std::sqrt(static_cast<float>(count)) + 10.0f; }

struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape box{btVector3(kHalf.x, kHalf.y, kHalf.z)};
    std::unique_ptr<btBoxShape> groundShape;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    btRigidBody& add(btCollisionShape& shape, Vector3 at, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }
    void addGround(int count) {
        const float half = groundHalf(count);
        groundShape = std::make_unique<btBoxShape>(btVector3(half, 0.5f, half));
        add(*groundShape, {half, -0.5f, half}, 0);
    }
};

engine::GameObject& addBoxObject(Vector3 at, Vector3 half) {
    engine::GameObject& object = engine::GameObject::Create("Box");
    object.transform().SetPosition(at);
    object.AddComponent<engine::BoxCollider>().SetSize(half * 2.0f);
    return object;
}

void addGroundObject(int count) {
    const float half = groundHalf(count);
    addBoxObject({half, -0.5f, half}, {half, 0.5f, half});
}

// A few frames before timing: bodies are made and the broadphase has sorted what stands still.
constexpr int kWarmUpFrames = 10;
// Once nothing has moved for a while, the broadphase rebalances its tree of resting proxies a hundredth at a
// time, so for about a hundred frames. Where nothing else happens, as in the static city, those frames would
// be most of what is measured (about 1 ms a frame at 100,000 colliders, against microseconds after), so the
// city waits them out; both twins do.
constexpr int kTreeSettleFrames = 110;
void settle(engine::Engine& game, int frames = kWarmUpFrames) {
    for (int i = 0; i < frames; ++i) game.step(kStep);
}
void settle(BareWorld& bare, int frames = kWarmUpFrames) {
    for (int i = 0; i < frames; ++i) bare.world.stepSimulation(kStep, 0, kStep);
}

// Boxes at rest on the ground, put to sleep, frame after frame: nothing wakes them.
void BM_SleepingEngine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine game;
    engine::Bootstrap(game);
    addGroundObject(count);
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        auto& rb = addBoxObject(gridPosition(i, count), kHalf).AddComponent<engine::Rigidbody>();
        rb.SetAngularDrag(0);
        bodies.push_back(&rb);
    }
    settle(game);
    for (engine::Rigidbody* rb : bodies) rb->Sleep();
    settle(game);
    for (auto _ : state) game.step(kStep);
    int asleep = 0;
    for (engine::Rigidbody* rb : bodies) asleep += rb->IsSleeping();
    state.counters["asleep"] = asleep;
}

void BM_SleepingBullet(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BareWorld bare;
    bare.addGround(count);
    std::vector<btRigidBody*> bodies;
    for (int i = 0; i < count; ++i) bodies.push_back(&bare.add(bare.box, gridPosition(i, count), 1));
    settle(bare);
    for (btRigidBody* b : bodies) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
    settle(bare);
    for (auto _ : state) bare.world.stepSimulation(kStep, 0, kStep);
    int asleep = 0;
    for (btRigidBody* b : bodies) asleep += b->getActivationState() == ISLAND_SLEEPING;
    state.counters["asleep"] = asleep;
}

// A city of static colliders on the ground and nothing else.
void BM_StaticCityEngine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine game;
    engine::Bootstrap(game);
    addGroundObject(count);
    for (int i = 0; i < count; ++i) addBoxObject(gridPosition(i, count), kHalf);
    settle(game, kWarmUpFrames + kTreeSettleFrames);
    for (auto _ : state) game.step(kStep);
}

void BM_StaticCityBullet(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BareWorld bare;
    bare.addGround(count);
    for (int i = 0; i < count; ++i) bare.add(bare.box, gridPosition(i, count), 0);
    settle(bare, kWarmUpFrames + kTreeSettleFrames);
    for (auto _ : state) bare.world.stepSimulation(kStep, 0, kStep);
}

// Boxes gliding through the air without gravity, too fast to fall asleep and all alike: every one awake every
// frame, no contacts, so the frame is the per-body work alone.
void BM_AwakeEngine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine game;
    engine::Bootstrap(game);
    for (int i = 0; i < count; ++i) {
        Vector3 at = gridPosition(i, count);
        at.y = 5.0f;
        auto& rb = addBoxObject(at, kHalf).AddComponent<engine::Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetAngularDrag(0);
        rb.SetVelocity({1.0f, 0, 1.0f});
    }
    settle(game);
    for (auto _ : state) game.step(kStep);
}

void BM_AwakeBullet(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BareWorld bare;
    for (int i = 0; i < count; ++i) {
        Vector3 at = gridPosition(i, count);
        at.y = 5.0f;
        btRigidBody& b = bare.add(bare.box, at, 1);
        b.setGravity(btVector3(0, 0, 0));
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setLinearVelocity(btVector3(1.0f, 0, 1.0f));
    }
    settle(bare);
    for (auto _ : state) bare.world.stepSimulation(kStep, 0, kStep);
}

#define IDLE_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_SleepingEngine) IDLE_SIZES;
BENCHMARK(BM_SleepingBullet) IDLE_SIZES;
BENCHMARK(BM_StaticCityEngine) IDLE_SIZES;
BENCHMARK(BM_StaticCityBullet) IDLE_SIZES;
BENCHMARK(BM_AwakeEngine) IDLE_SIZES;
BENCHMARK(BM_AwakeBullet) IDLE_SIZES;

}  // namespace
