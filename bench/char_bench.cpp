// A character standing still against one walking, in a city of static boxes: a grounded character that
// only presses down reuses its last ground and resting contacts while nothing near it changes, so an
// idle move should cost a small fraction of a walking one. Also the cost of an Input call against the
// input service called directly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/bootstrap/Bootstrap.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using engine::BodyDesc;
using engine::PhysicsWorld;
using engine::ShapeDesc;
using engine::Vector3;

class Lcg {
  public:
    float range(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }

  private:
    uint64_t state_ = 12345;
};

float fieldSize(int count) { return 3.0f * std::sqrt(static_cast<float>(count)); }

void addBox(PhysicsWorld& world, Vector3 position, Vector3 half) {
    BodyDesc d;
    d.shapes = {ShapeDesc::box(half)};
    d.position = position;
    world.createBody(d);
}

// A ground, count boxes scattered over it, and a character in the middle leaning on a wall: it stands
// on one body and rests against another.
struct City {
    PhysicsWorld world;
    engine::BodyId character;
    explicit City(int count) {
        Lcg rng;
        const float size = fieldSize(count);
        addBox(world, {0, -0.5f, 0}, {2 * size + 10, 0.5f, 2 * size + 10});
        for (int i = 0; i < count; ++i) {
            const Vector3 half{rng.range(0.3f, 1.2f), rng.range(0.3f, 2.0f), rng.range(0.3f, 1.2f)};
            addBox(world, {rng.range(0, size), half.y, rng.range(0, size)}, half);
        }
        const Vector3 centre{size * 0.5f, 1.1f, size * 0.5f};
        addBox(world, centre + Vector3{0.55f + 0.5f, 0.9f, 0}, {0.5f, 2, 0.5f});
        engine::CharacterDesc d;
        d.position = centre;
        character = world.createCharacter(d);
        world.step(0.02f);
        for (int i = 0; i < 10; ++i) world.moveCharacter(character, {0.01f, -0.05f, 0});
    }
};

void BM_CharacterIdle(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    std::size_t hits = 0;
    for (auto _ : state) hits += city.world.moveCharacter(city.character, {0, -0.05f, 0})->hits.size();
    state.counters["hits/move"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_CharacterWalking(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    std::size_t hits = 0;
    float heading = 0;
    for (auto _ : state) {
        heading += 0.01f;
        const Vector3 walk{std::sin(heading) * 0.1f, -0.05f, std::cos(heading) * 0.1f};
        hits += city.world.moveCharacter(city.character, walk)->hits.size();
    }
    state.counters["hits/move"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// What behaviours call every frame: the service is found through its typed slot on each call.
void BM_InputGetAxis(benchmark::State& state) {
    engine::Engine e;
    engine::Bootstrap(e);
    float sum = 0;
    for (auto _ : state)
        sum += engine::Input::GetAxis("Horizontal") + engine::Input::GetKey(engine::KeyCode::Space);
    benchmark::DoNotOptimize(sum);
}

// The same two reads on a service reference held by the caller: the floor for the lookup.
void BM_InputSystemDirect(benchmark::State& state) {
    engine::Engine e;
    engine::Bootstrap(e);
    engine::InputSystem& input = e.system<engine::InputSystem>();
    float sum = 0;
    for (auto _ : state) sum += input.axis("Horizontal") + input.key(engine::KeyCode::Space);
    benchmark::DoNotOptimize(sum);
}

BENCHMARK(BM_CharacterIdle)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_CharacterWalking)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_InputGetAxis);
BENCHMARK(BM_InputSystemDirect);

}  // namespace
