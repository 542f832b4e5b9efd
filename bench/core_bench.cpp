// Costs of the engine core against the plainest code doing the same work, measured in one run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/bootstrap/Bootstrap.h"
#include "platform/content/SceneBuilder.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using namespace engine;

// The smallest behaviour that can be updated, called by name and suspended, so that the measured
// time is mostly the engine's. The benchmarks below reach Hit and Wait by the strings bound in
// describe, and the generated scene sets ticks by its name; renaming one there means changing
// those strings too.
class Spinner : public Behaviour {
  public:
    void Update() override { ++ticks; }
    void Hit(int amount) { ticks += amount; }
    Routine Wait() {
        // At 1/60 s a frame, 1e6 seconds is 60 million frames away, so the routine stays suspended
        // while empty frames are timed.
        co_await WaitForSeconds{1e6f};
        ++ticks;
    }
    static void describe(Describe<Spinner>& d) {
        d.field("ticks", &Spinner::ticks);
        d.method("Hit", &Spinner::Hit);
        d.method("Wait", &Spinner::Wait);
    }
    int ticks = 0;
};

constexpr int kCount = 10'000;
constexpr double kFrame = 1.0 / 60.0;

void BM_EngineFrame_10kUpdates(benchmark::State& state) {
    Engine e;
    for (int i = 0; i < kCount; ++i) GameObject::Create("o").AddComponent<Spinner>();
    // Three frames run untimed first, so that first-frame work does not count against the steady
    // cost of a frame.
    e.runFrames(3, kFrame);
    for (auto _ : state) e.step(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineFrame_10kUpdates);

// The baseline for dispatch: the same behaviours, called through a plain loop of virtual calls.
void BM_PlainVirtualLoop_10k(benchmark::State& state) {
    // GameObject::Create is given no engine, so e is declared before any object is made. It is
    // never stepped here: the loop below makes the only Update calls.
    Engine e;
    std::vector<Behaviour*> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(&GameObject::Create("o").AddComponent<Spinner>());
    for (auto _ : state) {
        for (Behaviour* o : objects) o->Update();
        // Makes the compiler treat memory as observed, so the tick increments must be written on
        // each pass and cannot be merged across passes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop_10k);

// A frame of an otherwise empty engine with N delayed calls or routines waiting, none due.
void BM_EmptyFrame_PendingInvokes(benchmark::State& state) {
    Engine e;
    auto& s = GameObject::Create("o").AddComponent<Spinner>();
    // Disabled so that its own Update stays out of the frame; the runs with 0 and 10,000 then
    // differ only in what is waiting.
    s.SetEnabled(false);
    for (int i = 0; i < state.range(0); ++i) s.Invoke("Hit", 1e6f);
    e.step(kFrame);
    for (auto _ : state) e.step(kFrame);
}
BENCHMARK(BM_EmptyFrame_PendingInvokes)->Arg(0)->Arg(10'000);

void BM_EmptyFrame_SuspendedRoutines(benchmark::State& state) {
    Engine e;
    auto& s = GameObject::Create("o").AddComponent<Spinner>();
    s.SetEnabled(false);
    // Each call starts a separate routine on the one behaviour, so 10,000 of them are suspended
    // side by side.
    for (int i = 0; i < state.range(0); ++i) s.StartCoroutine("Wait");
    e.step(kFrame);
    for (auto _ : state) e.step(kFrame);
}
BENCHMARK(BM_EmptyFrame_SuspendedRoutines)->Arg(0)->Arg(10'000);

void BM_ScheduleInvoke(benchmark::State& state) {
    Engine e;
    auto& s = GameObject::Create("o").AddComponent<Spinner>();
    // No step runs in this loop, so the calls pile up and the figure includes adding to an ever
    // longer list of pending ones.
    for (auto _ : state) s.Invoke("Hit", 1e6f);
}
BENCHMARK(BM_ScheduleInvoke);

void BM_StartRoutine(benchmark::State& state) {
    Engine e;
    auto& s = GameObject::Create("o").AddComponent<Spinner>();
    // Passes the routine object itself, unlike the start by name above, so creating the coroutine
    // is timed but no name is given to look up.
    for (auto _ : state) s.StartCoroutine(s.Wait());
}
BENCHMARK(BM_StartRoutine);

void BM_SendMessage(benchmark::State& state) {
    Engine e;
    GameObject& o = GameObject::Create("o");
    o.AddComponent<Spinner>();
    // Built once outside the loop, so the figure covers sending the message and not making its
    // argument.
    MessageArg arg = 1;
    for (auto _ : state) o.SendMessage("Hit", arg);
}
BENCHMARK(BM_SendMessage);

void BM_DirectCall(benchmark::State& state) {
    Engine e;
    auto& s = GameObject::Create("o").AddComponent<Spinner>();
    // The pointer is volatile, so it is read again for every call and the loop cannot be folded
    // into a single addition.
    Spinner* volatile target = &s;
    for (auto _ : state) target->Hit(1);
    benchmark::DoNotOptimize(s.ticks);
}
BENCHMARK(BM_DirectCall);

// Holding another object: a Ref copy (what a setting or a list entry costs to pass around) and a
// Ref check (what every dereference costs), against a raw pointer doing the same.
void BM_RefCopy(benchmark::State& state) {
    Engine e;
    Ref<Spinner> ref(&GameObject::Create("o").AddComponent<Spinner>());
    for (auto _ : state) {
        // The copy dies at the end of each pass, so its destruction is timed together with its
        // construction.
        Ref<Spinner> copy = ref;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_RefCopy);

void BM_RefCheck(benchmark::State& state) {
    Engine e;
    std::vector<Ref<Spinner>> refs;
    for (int i = 0; i < kCount; ++i) refs.emplace_back(&GameObject::Create("o").AddComponent<Spinner>());
    for (auto _ : state) {
        int live = 0;
        // None of the objects is destroyed, so every check finds a live one; the cost of testing a
        // dead Ref is not measured.
        for (const Ref<Spinner>& r : refs) live += r ? 1 : 0;
        benchmark::DoNotOptimize(live);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RefCheck);

void BM_RawPointerCheck(benchmark::State& state) {
    Engine e;
    std::vector<Spinner*> pointers;
    for (int i = 0; i < kCount; ++i) pointers.push_back(&GameObject::Create("o").AddComponent<Spinner>());
    for (auto _ : state) {
        int live = 0;
        for (Spinner* p : pointers) live += p ? 1 : 0;
        benchmark::DoNotOptimize(live);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RawPointerCheck);

// A content folder with a scene of 10,000 objects, each with a behaviour and a few settings.
std::string bigContent() {
    // Remembers the folder once it is written, so both scene benchmarks share one set of files per
    // process. A later process overwrites the files in place.
    static std::string root;
    if (!root.empty()) return root;
    root = (std::filesystem::temp_directory_path() / "ironshift-bench-content").string();
    std::filesystem::create_directories(root + "/scenes");
    std::ofstream(root + "/project.json") << R"({"scenes": ["Big"]})";
    nlohmann::json objects = nlohmann::json::array();
    // Object 400, for example, stands at (400, 0, -400), is turned 400 % 360 = 40 degrees about y
    // and starts with ticks at 400.
    for (int i = 0; i < kCount; ++i)
        objects.push_back({{"name", "Object " + std::to_string(i)},
                           {"position", {i, 0, -i}},
                           {"rotation", {0, i % 360, 0}},
                           {"components", {{{"type", "Spinner"}, {"ticks", i}}}}});
    std::ofstream(root + "/scenes/Big.json") << nlohmann::json{{"objects", objects}}.dump();
    return root;
}

void BM_LoadScene_10kObjects(benchmark::State& state) {
    // The scene file refers to the behaviour as "Spinner", so the type is registered under exactly
    // that name before anything is built.
    TypeRegistry::global().add<Spinner>("Spinner");
    EngineOptions options;
    options.contentRoot = bigContent();
    Engine e(options);
    Bootstrap(e);
    for (auto _ : state) {
        std::vector<std::unique_ptr<GameObject>> built;
        std::string error;
        if (!SceneBuilder::buildSceneFile(e, "Big", built, error)) state.SkipWithError(error.c_str());
        e.adopt(std::move(built), e.activeSceneHandle());
        // Unloading is kept out of the time but must happen on each pass, or every load would add
        // 10,000 more objects to the engine.
        state.PauseTiming();
        e.unloadScene(e.activeSceneHandle());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene_10kObjects)->Unit(benchmark::kMillisecond);

// Reads and parses the same file without building objects, which shows how much of the scene load
// above is JSON work.
void BM_ParseSceneJson_10kObjects(benchmark::State& state) {
    const std::string file = bigContent() + "/scenes/Big.json";
    for (auto _ : state) {
        std::ifstream in(file);
        auto doc = nlohmann::json::parse(in);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ParseSceneJson_10kObjects)->Unit(benchmark::kMillisecond);

}  // namespace
