// Cost of making many rigid bodies against bare Bullet making the same ones, at 1k, 10k and 100k boxes that
// all rest on one ground. Three ways in: bodies whose settings are final when they are made, bodies whose
// settings change once they are in the world, and scene objects (collider, rigidbody, settings) made as
// scripts and Instantiate make them, up to their bodies being in the world; what the first frame then costs
// belongs to the step benchmarks. Compare each case with its
// Bullet twin of the same size, and each size with the one before it: the work per body should not grow.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/bootstrap/Bootstrap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace {

using engine::BodyDesc;
using engine::PhysicsWorld;
using engine::ShapeDesc;
using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr float kMass = 3.0f;
const Vector3 kHalf{0.5f, 0.5f, 0.5f};
const Vector3 kGroundCentre{0, -0.5f, 0};
const Vector3 kGroundHalf{1000, 0.5f, 1000};

// Boxes on a square grid, each resting on the ground, so every one of them has a pair with it.
std::vector<Vector3> grid(int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<Vector3> at;
    at.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        at.push_back({1.5f * static_cast<float>(i % side), 0.5f, 1.5f * static_cast<float>(i / side)});
    return at;
}

btVector3 bt(Vector3 v) { return btVector3(v.x, v.y, v.z); }

struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        add(kGroundCentre, kGroundHalf, 0);
    }
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    btRigidBody& add(Vector3 at, Vector3 half, float mass) {
        shapes.push_back(std::make_unique<btBoxShape>(bt(half)));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform.setOrigin(bt(at));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }
};

BodyDesc boxDesc(Vector3 at, Vector3 half, float mass) {
    BodyDesc d;
    d.shapes = {ShapeDesc::box(half)};
    d.position = at;
    d.mass = mass;
    return d;
}

// Times filling a fresh world with the grid's boxes, one call of add per box; making the world before and
// freeing it after stay out of the timing.
template <class Make, class Add>
void timeFilling(benchmark::State& state, Make make, Add add) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<Vector3> at = grid(count);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = make();
        state.ResumeTiming();
        for (const Vector3& p : at) add(*world, p);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["us/body"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::unique_ptr<BareWorld> bareWorld() { return std::make_unique<BareWorld>(); }

std::unique_ptr<PhysicsWorld> worldWithGround() {
    auto world = std::make_unique<PhysicsWorld>();
    world->createBody(boxDesc(kGroundCentre, kGroundHalf, 0));
    return world;
}

// Settings final at creation.
void BM_CreateBodiesBullet(benchmark::State& state) {
    timeFilling(state, bareWorld, [](BareWorld& bare, Vector3 p) { bare.add(p, kHalf, kMass); });
}

void BM_CreateBodiesWorld(benchmark::State& state) {
    timeFilling(state, worldWithGround,
                [](PhysicsWorld& world, Vector3 p) { world.createBody(boxDesc(p, kHalf, kMass)); });
}

// Settings changed once each body is in the world: mass, drag, frozen rotation, then kinematic and back.
void BM_ConfigureBodiesBullet(benchmark::State& state) {
    timeFilling(state, bareWorld, [](BareWorld& bare, Vector3 p) {
        btRigidBody& b = bare.add(p, kHalf, 1);
        btVector3 inertia;
        b.getCollisionShape()->calculateLocalInertia(kMass, inertia);
        b.setMassProps(kMass, inertia);
        b.updateInertiaTensor();
        b.setDamping(0.1f, 0.05f);
        b.setAngularFactor(btVector3(0, 1, 0));
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    });
}

void BM_ConfigureBodiesWorld(benchmark::State& state) {
    constexpr uint8_t kUpright = engine::kFreezeRotationX | engine::kFreezeRotationZ;
    timeFilling(state, worldWithGround, [](PhysicsWorld& world, Vector3 p) {
        const engine::BodyId id = world.createBody(boxDesc(p, kHalf, 1));
        world.setMass(id, kMass);
        world.setDrag(id, 0.1f);
        world.setConstraints(id, kUpright);
        world.setKinematic(id, true);
        world.setKinematic(id, false);
    });
}

// Scene objects, each body in the world as its settings are set, in a level whose ground has been stepped
// once (which moves it into the broadphase's tree of resting bodies); the twin makes the same bodies in the
// same world.
void BM_CreateObjectsBullet(benchmark::State& state) {
    timeFilling(
        state,
        [] {
            auto bare = std::make_unique<BareWorld>();
            bare->world.stepSimulation(kStep, 0, kStep);
            return bare;
        },
        [](BareWorld& bare, Vector3 p) { bare.add(p, kHalf, kMass).setDamping(0.1f, 0.05f); });
}

void BM_CreateObjectsEngine(benchmark::State& state) {
    timeFilling(
        state,
        [] {
            auto game = std::make_unique<engine::Engine>();
            engine::Bootstrap(*game);
            engine::GameObject& ground = engine::GameObject::Create("Ground");
            ground.transform().SetPosition(kGroundCentre);
            ground.AddComponent<engine::BoxCollider>().SetSize(kGroundHalf * 2.0f);
            game->step(kStep);
            return game;
        },
        [](engine::Engine&, Vector3 p) {
            engine::GameObject& object = engine::GameObject::Create("Box");
            object.transform().SetPosition(p);
            object.AddComponent<engine::BoxCollider>().SetSize(kHalf * 2.0f);
            auto& rb = object.AddComponent<engine::Rigidbody>();
            rb.SetMass(kMass);
            rb.SetDrag(0.1f);
            benchmark::DoNotOptimize(rb.velocity());  // reads the live body, so it must exist by now
        });
}

// Fewer runs as the size grows, so each size takes about as long and small sizes are not lost in noise.
#define SCALE_BENCHMARK(fn)                                                   \
    BENCHMARK(fn)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(100); \
    BENCHMARK(fn)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10); \
    BENCHMARK(fn)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)

SCALE_BENCHMARK(BM_CreateBodiesBullet);
SCALE_BENCHMARK(BM_CreateBodiesWorld);
SCALE_BENCHMARK(BM_ConfigureBodiesBullet);
SCALE_BENCHMARK(BM_ConfigureBodiesWorld);
SCALE_BENCHMARK(BM_CreateObjectsBullet);
SCALE_BENCHMARK(BM_CreateObjectsEngine);

}  // namespace
