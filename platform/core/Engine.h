#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/MessageArg.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Template;
class Transform;
struct MethodInfo;

struct EngineOptions {
    std::string contentRoot;  // folder with project.json, scenes/, templates/, assets.json; empty: none
    std::string prefsPath;    // empty: an in-memory store
    uint32_t seed = 1;        // for Random
    bool echoLog = false;     // also write both channels to stderr
    std::string logPath;      // also append the lines of both channels to this file
};

// One running game: its objects, clock, schedulers, scenes and services. Exactly one is current
// at a time; the static facades (Time, Debug, PlayerPrefs, SceneManager...) use it.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // One frame of dt real seconds (capped), in the fixed frame order.
    void step(double dtSeconds);
    // Frames of dt until at least the given real seconds have passed; exact on the nanosecond clock.
    void runFor(double seconds, double dtSeconds);
    void runFrames(int frames, double dtSeconds);

    Clock& clock() { return clock_; }
    LogChannels& log() { return log_; }
    InvokeScheduler& invokes() { return invokes_; }
    RoutineScheduler& routines() { return routines_; }
    const EngineOptions& options() const { return options_; }

    // Services (input, physics, scenes...), one of each type. Each frame hook runs over them in the
    // order they were added, which the bootstrap declares. They live until every object is gone, so
    // components can still reach them while they are destroyed.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        place(serviceSlot<T>(), std::move(system));
        return ref;
    }
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        return addSystem(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // The service of that type; asking for one the bootstrap did not make is a programming error.
    template <class T>
    T& system() const {
        EngineSystem* found = at(serviceSlot<T>());
        if (!found) missingService(typeid(T).name());
        return static_cast<T&>(*found);
    }
    template <class T>
    T* findSystem() const {
        return static_cast<T*>(at(serviceSlot<T>()));
    }

    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // --- object model (called through GameObject, Behaviour and Object) ---
    GameObject& createObject(std::string name, Transform* parent);
    // Takes objects built outside the engine (a scene or template being loaded) and brings them
    // to life: Awake and OnEnable in order.
    void adopt(std::vector<std::unique_ptr<GameObject>> roots, int sceneHandle);
    void attached(Component& component);  // a component was added to an adopted object
    void setActive(GameObject& object, bool active);
    void setEnabled(Behaviour& behaviour, bool enabled);
    void parentChanged(GameObject& object);
    void destroy(Object& target, float delaySeconds);
    void markPersistent(GameObject& object);
    GameObject& instantiate(const GameObject& original, const Vector3* position, const Quaternion* rotation,
                            Transform* parent);
    GameObject& instantiate(const Template& source, const Vector3* position, const Quaternion* rotation,
                            Transform* parent);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Bumped whenever an object or component comes, goes, is reparented, or turns active or enabled:
    // what walks the hierarchy can keep its result while this stays the same.
    uint64_t structureStamp() const { return structureStamp_; }
    int activeSceneHandle() const { return activeScene_; }
    void setActiveSceneHandle(int handle) { activeScene_ = handle; }
    int persistentSceneHandle() const { return kPersistentScene; }
    // Removes every object of the given scene at once (a scene switch).
    void unloadScene(int sceneHandle);

    // Runs a call on behalf of a behaviour; a missing reference or other failure becomes one line on
    // the error channel and the frame goes on.
    void guarded(const Component* who, std::string_view what, const std::function<void()>& call);
    void callMethod(Behaviour& behaviour, const MethodInfo& method, const MessageArg& arg);
    Coroutine startRoutine(Behaviour& owner, Routine routine, std::string name);

    static constexpr int kPersistentScene = -1;

  private:
    // A program-wide index per service type, so a lookup is one load.
    template <class T>
    static size_t serviceSlot() {
        static const size_t slot = nextServiceSlot();
        return slot;
    }
    static size_t nextServiceSlot();
    [[noreturn]] static void missingService(const char* mangledType);
    EngineSystem* at(size_t slot) const { return slot < bySlot_.size() ? bySlot_[slot] : nullptr; }
    void place(size_t slot, std::unique_ptr<EngineSystem> system);
    void runStarts();
    void startIfNeeded(Behaviour& b);
    void fixedSteps(int steps);
    void dispatch(int list, void (Behaviour::*callback)(), const char* what);
    void refreshActive(GameObject& top);
    void activateComponent(Component& component);
    void deactivateComponent(Component& component);
    void disableIfEnabled(Behaviour& b);
    void moveToScene(GameObject& object, int sceneHandle);
    void registerComponent(Component& component);
    void destroyDue();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void retire(Behaviour& b);
    void compact();
    void reportFailure(const Component* who, std::string_view what, const char* kind, const char* detail);

    EngineOptions options_;
    Clock clock_;
    LogChannels log_;
    InvokeScheduler invokes_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;  // in frame order
    std::vector<EngineSystem*> bySlot_;
    std::vector<Ref<Behaviour>> pendingStarts_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Per callback (Update, FixedUpdate, LateUpdate, OnGUI), the behaviours that override it, in
    // creation order; null where one was destroyed. Those that turn out not to override it leave at
    // the end of the frame, so a frame only walks what really runs.
    // List indices match the Behaviour::kWants* bits (1 << index).
    static constexpr int kUpdateList = 0, kFixedUpdateList = 1, kLateUpdateList = 2, kGuiList = 3;
    static constexpr int kDispatchLists = 4;
    std::vector<Behaviour*> dispatchLists_[kDispatchLists];
    bool listNeedsCompaction_[kDispatchLists] = {};
    bool objectsHaveHoles_ = false;

    struct DelayedDestroy {
        int64_t dueNs;
        uint64_t seq;
        Ref<Object> target;
        bool operator>(const DelayedDestroy& o) const {
            return dueNs != o.dueNs ? dueNs > o.dueNs : seq > o.seq;
        }
    };
    std::priority_queue<DelayedDestroy, std::vector<DelayedDestroy>, std::greater<DelayedDestroy>>
        delayedDestroys_;
    std::vector<Ref<Object>> destroyAtEndOfFrame_;
    uint64_t destroySeq_ = 0;

    int activeScene_ = 0;
    bool quitRequested_ = false;
    uint64_t structureStamp_ = 0;
};

}  // namespace engine
