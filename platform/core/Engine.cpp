/*
 * Runs the game frame by frame and owns its objects and services. A step drives the clock, the
 * service hooks, the behaviour callbacks and the two schedulers in a set order, then destroys what
 * was queued. New objects enter through adopt, which lists their behaviours for dispatch before
 * refreshActive wakes them. Destruction leaves null gaps in the object and dispatch lists, and
 * compact closes them later and renumbers the slots. Exceptions that behaviour callbacks throw as
 * std::exception are logged, so the frame goes on.
 */
#include "platform/core/Engine.h"
#include "platform/core/LoadContext.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"

namespace engine {

namespace {
// Engines alive, oldest first; the newest is current. One may end before a newer one (a test
// replacing its engine), which must not make a dead one current again.
std::vector<Engine*>& liveEngines() {
    // Built on the first call, so it is ready even for an engine made during static
    // initialisation.
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    // Being last in the list makes this engine the current one for the rest of the constructor.
    liveEngines().push_back(this);
    log_.setEcho(options_.echoLog);
    // A log file that cannot be opened does not stop the engine. Echo is set before this, so the
    // error line can reach stderr as well as memory.
    if (!options_.logPath.empty() && !log_.openFile(options_.logPath))
        log_.write(LogChannels::Channel::Error, "cannot open the log file " + options_.logPath);
    Random::InitState(options_.seed);
    routines_.setErrorHandler([this](Behaviour& owner, const std::string& name, std::exception_ptr error) {
        try {
            // The scheduler hands over the exception as a pointer; rethrowing it here gives back
            // its type, which picks the wording of the log line.
            std::rethrow_exception(error);
        } catch (const MissingReference& e) {
            reportFailure(&owner, "routine " + name, "missing reference", e.what());
        } catch (const std::exception& e) {
            reportFailure(&owner, "routine " + name, "failed", e.what());
        }
    });
}

Engine::~Engine() {
    // Roots only, since destroyNow takes the whole subtree. The services still exist here, so
    // OnDisable and OnDestroy can use them.
    for (auto& object : objects_)
        if (object && !object->transform().parent()) destroyNow(*object);
    objects_.clear();
    // Later services may lean on earlier ones (the scene manager on the store): last made, first gone.
    while (!systems_.empty()) {
        std::unique_ptr<EngineSystem> last = std::move(systems_.back());
        systems_.pop_back();
        // The slot is cleared before the service is freed at the end of this turn, so a lookup
        // from its destructor finds null for itself and still finds the services made earlier.
        std::replace(bySlot_.begin(), bySlot_.end(), last.get(), static_cast<EngineSystem*>(nullptr));
    }
    // Last step, so callbacks and service destructors above still find this engine in the list.
    std::erase(liveEngines(), this);
}

Engine& Engine::current() {
    if (liveEngines().empty()) throw std::logic_error("no engine is running");
    return *liveEngines().back();
}

Engine* Engine::currentOrNull() { return liveEngines().empty() ? nullptr : liveEngines().back(); }

// Returns the first match in the order of the object list, or null. Null entries are objects
// destroyed since the last compact.
Component* detail::findActive(ComponentTest test) {
    for (auto& object : Engine::current().objects()) {
        if (!object || !object->activeInHierarchy()) continue;
        if (Component* found = findComponent(*object, test)) return found;
    }
    return nullptr;
}

void detail::findAllActive(ComponentTest test, std::vector<Component*>& out) {
    for (auto& object : Engine::current().objects())
        if (object && object->activeInHierarchy()) findComponents(*object, test, out);
}

// The counter is shared by all engines, so a service type has the same number in each of them. An
// engine without that service has a null or no entry at that index.
size_t Engine::nextServiceSlot() {
    static size_t next = 0;
    return next++;
}

void Engine::missingService(const char* mangledType) {
    throw std::logic_error("no " + demangledTypeName(mangledType) +
                           " service: the engine was not bootstrapped");
}

// The table grows to fit the slot: slot 5 in a table of two entries makes it six long, the new
// ones null. A second service of the same type throws before it is listed, and is freed with the
// argument.
void Engine::place(size_t slot, std::unique_ptr<EngineSystem> system) {
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
    if (bySlot_[slot]) throw std::logic_error("a service of that type is running already");
    bySlot_[slot] = system.get();
    systems_.push_back(std::move(system));
}

// ---------------------------------------------------------------- the frame

void Engine::step(double dtSeconds) {
    // Comes first because the schedulers and the delayed destroys below compare their due times
    // with the frame time.
    int fixedDue = clock_.beginFrame(dtSeconds);
    // By index: a service may be made during another's work (a canvas waking in a contact callback).
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame();
    // Before the fixed steps, so behaviours enabled since the last frame have had Start when their
    // first FixedUpdate comes.
    runStarts();
    fixedSteps(fixedDue);
    dispatch(kUpdateList, &Behaviour::Update, "Update");
    invokes_.runDue(clock_.frameTimeNs(),
                    [this](Behaviour& b, const MethodInfo& m) { callMethod(b, m, MessageArg{}); });
    routines_.resumeDue(clock_.frameTimeNs(), clock_.frameCount());
    dispatch(kLateUpdateList, &Behaviour::LateUpdate, "LateUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterLateUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
    dispatch(kGuiList, &Behaviour::OnGUI, "OnGUI");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();
    // Destroy requests are carried out only after the callbacks and rendering, so an object
    // destroyed in Update can still be used for the rest of the frame.
    destroyDue();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterDestruction();
    compact();
}

void Engine::runFor(double seconds, double dtSeconds) {
    // The last frame may pass the end: 0.05 s in frames of 0.02 s runs three, since 0.04 is still
    // short, and stops at 0.06. The frame length has to move the clock, because only that or a
    // quit request ends the loop.
    int64_t end = clock_.unscaledTimeNs() + Clock::toNanos(seconds);
    while (clock_.unscaledTimeNs() < end && !quitRequested_) step(dtSeconds);
}

void Engine::runFrames(int frames, double dtSeconds) {
    for (int i = 0; i < frames && !quitRequested_; ++i) step(dtSeconds);
}

// In each step the services run after every FixedUpdate, so they work with what the behaviours set
// in that same step. With no step due, only the closing clock call is made.
void Engine::fixedSteps(int steps) {
    for (int i = 0; i < steps; ++i) {
        clock_.beginFixedStep();
        dispatch(kFixedUpdateList, &Behaviour::FixedUpdate, "FixedUpdate");
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->afterFixedUpdate(Clock::toSeconds(clock_.fixedDeltaNs()));
    }
    clock_.endFixedSteps();
}

void Engine::dispatch(int list, void (Behaviour::*callback)(), const char* what) {
    const uint8_t wantBit = static_cast<uint8_t>(1u << list);
    std::vector<Behaviour*>& behaviours = dispatchLists_[list];
    const size_t count = behaviours.size();  // added during the pass wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each time: a callback that creates objects may make the list
        // reallocate, and a destroyed behaviour leaves null here.
        Behaviour* b = behaviours[i];
        // OnEnable has run and OnDisable has not: enabled and active, read off the behaviour alone.
        if (!b || !b->onEnableCalled_) continue;
        // A behaviour created during Update is already in the LateUpdate list of the same frame,
        // before runStarts comes round again, so its Start runs here. Start may disable it, hence
        // the second check.
        if (!b->started_) {
            startIfNeeded(*b);
            if (!b->onEnableCalled_) continue;
        }
        try {
            (b->*callback)();
        } catch (const MissingReference& e) {
            reportFailure(b, what, "missing reference", e.what());
        } catch (const std::exception& e) {
            reportFailure(b, what, "failed", e.what());
        }
        // The entry stays in place while the list is being walked; compact removes it later.
        if (!(b->wants_ & wantBit)) listNeedsCompaction_[list] = true;
    }
}

void Engine::runStarts() {
    // Start may enable more behaviours; they join this pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        // Null when the behaviour was destroyed while waiting. One disabled meanwhile is skipped
        // and dropped from the queue; enabling it again queues it again, because it has not
        // started.
        Behaviour* b = pendingStarts_[i].get();
        if (b) startIfNeeded(*b);
    }
    pendingStarts_.clear();
}

void Engine::startIfNeeded(Behaviour& b) {
    if (b.started_ || !b.isActiveAndEnabled()) return;
    // Set before the call, so a Start that throws is logged once and not tried again, and the
    // behaviour still gets its Update.
    b.started_ = true;
    guarded(&b, "Start", [&] { b.Start(); });
}

void Engine::reportFailure(const Component* who, std::string_view what, const char* kind,
                           const char* detail) {
    // A Door behaviour whose Update throws gives "Door.Update on '...': failed: ..." with the
    // object's path between the quotes. Without a component the line starts with the bare name of
    // the call.
    std::string line =
        who ? who->typeInfo().name + "." + std::string(what) + " on '" + who->objectPath() + "'"
            : std::string(what);
    log_.write(LogChannels::Channel::Error, line + ": " + kind + ": " + detail);
}

void Engine::guarded(const Component* who, std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (const MissingReference& e) {
        reportFailure(who, what, "missing reference", e.what());
    } catch (const std::exception& e) {
        reportFailure(who, what, "failed", e.what());
    }
}

void callGuarded(const Component& owner, std::string_view what, const std::function<void()>& call) {
    Engine::current().guarded(&owner, what, call);
}

void Engine::callMethod(Behaviour& behaviour, const MethodInfo& method, const MessageArg& arg) {
    guarded(&behaviour, method.name, [&] { method.invoke(behaviour, arg); });
}

Coroutine Engine::startRoutine(Behaviour& owner, Routine routine, std::string name) {
    // Only the object has to be active. A disabled behaviour on an active object may start
    // routines, just as setEnabled leaves running ones alone.
    if (!owner.gameObject().activeInHierarchy()) {
        log_.write(LogChannels::Channel::Error, "routine " +
                                                    (name.empty() ? std::string("(unnamed)") : name) +
                                                    " not started: '" + owner.objectPath() + "' is inactive");
        return {};
    }
    return routines_.start(owner, std::move(routine), std::move(name), clock_.frameTimeNs(),
                           clock_.frameCount());
}

// ---------------------------------------------------------------- objects and their lifecycle

GameObject& Engine::createObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& ref = *object;
    // Parented before adopt, which looks at the parent to find where activation has to begin.
    if (parent) ref.transform().SetParent(parent, false);
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(object));
    adopt(std::move(one), parent ? parent->gameObject().sceneHandle() : activeScene_);
    return ref;
}

void Engine::adopt(std::vector<std::unique_ptr<GameObject>> all, int sceneHandle) {
    ++structureStamp_;
    // The tops are the objects whose parent is outside the batch. They are collected before the
    // next loop sets adopted_, or children in the batch would count as tops too. For A with child
    // B placed under a live P, only A is a top, and refreshActive reaches B through it.
    std::vector<GameObject*> tops;
    for (auto& object : all) {
        Transform* parent = object->transform().parent();
        if (!parent || parent->gameObject().adopted_) tops.push_back(object.get());
    }
    for (auto& object : all) {
        object->adopted_ = true;
        object->sceneHandle_ = sceneHandle;
        object->slot_ = objects_.size();
        for (auto& c : object->components_) registerComponent(*c);
        objects_.push_back(std::move(object));
    }
    // Runs once the whole batch is owned and registered, so an Awake can find every object that
    // came with it.
    for (GameObject* top : tops) refreshActive(*top);
}

void Engine::registerComponent(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    for (int list = 0; list < kDispatchLists; ++list) {
        // Each behaviour joins all four lists at first and remembers its index in each, so retire
        // can find the entry without a search.
        b->slots_[list] = static_cast<uint32_t>(dispatchLists_[list].size());
        dispatchLists_[list].push_back(b);
    }
}

// Only for objects already adopted: adopt registers the components itself, and a second
// registration would call them twice a frame. On an inactive object the activation waits for
// refreshActive.
void Engine::attached(Component& component) {
    ++structureStamp_;
    registerComponent(component);
    if (component.gameObject().activeInHierarchy_) activateComponent(component);
}

void Engine::refreshActive(GameObject& top) {
    // Flags first for the whole subtree, then the callbacks, so that an Awake sees its children's
    // final state.
    std::vector<Ref<GameObject>> changed;
    std::vector<std::pair<GameObject*, bool>> stack;
    Transform* parent = top.transform().parent();
    stack.emplace_back(&top, parent ? parent->gameObject().activeInHierarchy_ : true);
    while (!stack.empty()) {
        auto [object, parentActive] = stack.back();
        stack.pop_back();
        bool now = parentActive && object->activeSelf_;
        // An unchanged object ends the descent, because its children's state depends only on it
        // and on their own flags. Switching on a child of an inactive parent leaves false as it
        // was, and no callback runs.
        if (now == object->activeInHierarchy_) continue;
        object->activeInHierarchy_ = now;
        changed.emplace_back(object);
        auto& children = object->transform().children();
        // Pushed in reverse, so the first child is popped first and its subtree is handled before
        // the next sibling.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back(&(*it)->gameObject(), now);
    }
    for (auto& ref : changed) {
        GameObject* object = ref.get();
        if (!object) continue;
        // A copy of the list, because a callback may add components to the object and move the
        // original. Those added meanwhile are activated by attached.
        std::vector<Ref<Component>> components;
        for (auto& c : object->components_) components.emplace_back(c.get());
        for (auto& c : components) {
            if (!c) continue;
            // Read afresh for each component, since an earlier callback may have switched the
            // object off. The flags in the two methods keep a nested refresh from calling anything
            // twice.
            if (object->activeInHierarchy_)
                activateComponent(*c);
            else
                deactivateComponent(*c);
        }
    }
}

void Engine::activateComponent(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    // Awake does not depend on enabled_: a disabled behaviour gets it too, once, when its object
    // first becomes active.
    if (!b->awoken_) {
        b->awoken_ = true;
        guarded(b, "Awake", [&] { b->Awake(); });
    }
    // Checked after Awake, which may disable the behaviour, switch off its object or have led to
    // OnEnable already.
    if (b->enabled_ && b->gameObject_->activeInHierarchy_ && !b->onEnableCalled_) {
        b->onEnableCalled_ = true;
        guarded(b, "OnEnable", [&] { b->OnEnable(); });
        if (!b->started_) pendingStarts_.emplace_back(b);
    }
}

void Engine::disableIfEnabled(Behaviour& b) {
    if (!b.onEnableCalled_) return;
    // Cleared before the call, so OnDisable runs once for each OnEnable even if the callback comes
    // back here.
    b.onEnableCalled_ = false;
    guarded(&b, "OnDisable", [&] { b.OnDisable(); });
}

void Engine::deactivateComponent(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    disableIfEnabled(*b);
    // Switching the object off ends its routines, while disabling only the behaviour does not come
    // through here and keeps them running.
    routines_.stopAll(*b);
}

// The wanted state is read from activeSelf_, so the caller has to store it there before this call.
void Engine::setActive(GameObject& object, bool) {
    ++structureStamp_;
    refreshActive(object);
}

void Engine::setEnabled(Behaviour& b, bool enabled) {
    ++structureStamp_;
    // On an inactive object there is nothing to call yet; refreshActive looks at enabled_ when the
    // object comes on. As above, the flag must be stored before this call.
    if (!b.gameObject_->activeInHierarchy_) return;
    if (enabled)
        activateComponent(b);
    else
        disableIfEnabled(b);
}

void Engine::moveToScene(GameObject& object, int sceneHandle) {
    std::vector<Transform*> stack{&object.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().sceneHandle_ = sceneHandle;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

// Under a new parent the subtree takes over the parent's scene; an object that becomes a root
// keeps the scene it had. Its active state may change either way.
void Engine::parentChanged(GameObject& object) {
    ++structureStamp_;
    if (Transform* parent = object.transform().parent())
        moveToScene(object, parent->gameObject().sceneHandle_);
    refreshActive(object);
}

void Engine::markPersistent(GameObject& object) {
    if (object.transform().parent()) {
        log_.write(LogChannels::Channel::Error, "DontDestroyOnLoad: '" + object.path() +
                                                    "' is not a root object; it stays with its scene");
        return;
    }
    // With the persistent handle the subtree no longer matches the scene being unloaded, so
    // unloadScene passes over it.
    moveToScene(object, kPersistentScene);
}

// ---------------------------------------------------------------- copies

namespace {
class CloneMap : public CloneContext {
  public:
    // A reference to something inside the copied subtree leads to its copy. One to an outside
    // object, or null, comes back as it was.
    Object* remap(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
    std::unordered_map<Object*, Object*> map;
};
}  // namespace

GameObject& Engine::instantiate(const GameObject& original, const Vector3* position,
                                const Quaternion* rotation, Transform* parent) {
    // Works in two passes: first every object and component is made and entered in the map, then
    // the fields are copied. A field may point to an object later in the walk, whose copy would
    // not exist yet in a single pass.
    CloneMap clones;
    std::vector<std::unique_ptr<GameObject>> all;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::vector<std::pair<const GameObject*, GameObject*>> stack{{&original, nullptr}};
    while (!stack.empty()) {
        auto [source, cloneParent] = stack.back();
        stack.pop_back();
        std::unique_ptr<GameObject> copy(new GameObject(source->name));
        copy->tag_ = source->tag_;
        copy->layer = source->layer;
        copy->activeSelf_ = source->activeSelf_;
        Transform& t = copy->transform();
        t.localPosition_ = source->transform().localPosition();
        t.localRotation_ = source->transform().localRotation();
        t.localScale_ = source->transform().localScale();
        if (cloneParent) t.SetParent(&cloneParent->transform(), false);
        clones.map[const_cast<GameObject*>(source)] = copy.get();
        clones.map[const_cast<Transform*>(&source->transform())] = &t;
        for (auto& c : source->components_) {
            std::unique_ptr<Component> made = c->typeInfo().create();
            if (!made) continue;
            Component& added = copy->attach(std::move(made), c->typeInfo());
            // A disabled behaviour stays disabled in the copy.
            if (auto* from = dynamic_cast<const Behaviour*>(c.get()))
                static_cast<Behaviour&>(added).enabled_ = from->enabled_;
            clones.map[c.get()] = &added;
            pairs.emplace_back(c.get(), &added);
        }
        // Reversed for the stack, so the copies are attached in the order of the original
        // children.
        auto& children = source->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back(&(*it)->gameObject(), copy.get());
        all.push_back(std::move(copy));
    }
    for (auto& [source, copy] : pairs)
        for (const FieldInfo& f : source->typeInfo().fields) f.copy(*copy, *source, clones);

    // The walk starts at the original, so the first copy is the root. It is placed before adopt,
    // so Awake and OnEnable already see the final parent, position and rotation.
    GameObject& root = *all.front();
    if (parent) root.transform().SetParent(parent, position != nullptr);
    if (position) root.transform().SetPosition(*position);
    if (rotation) root.transform().SetRotation(*rotation);
    adopt(std::move(all), parent ? parent->gameObject().sceneHandle() : activeScene_);
    return root;
}

GameObject& Engine::instantiate(const Template& source, const Vector3* position, const Quaternion* rotation,
                                Transform* parent) {
    std::vector<std::unique_ptr<GameObject>> all;
    std::string error;
    if (!source.build(*this, all, error)) {
        // A template that fails to build is logged one problem per entry. Its partial objects are
        // dropped and an empty object with its name takes their place, so the caller still gets a
        // reference.
        log_.writeLines(LogChannels::Channel::Error, error);
        all.clear();
        all.push_back(std::unique_ptr<GameObject>(new GameObject(source.name)));
    }
    GameObject& root = *all.front();
    if (parent) root.transform().SetParent(parent, position != nullptr);
    if (position) root.transform().SetPosition(*position);
    if (rotation) root.transform().SetRotation(*rotation);
    adopt(std::move(all), parent ? parent->gameObject().sceneHandle() : activeScene_);
    return root;
}

// ---------------------------------------------------------------- destruction

void Engine::destroy(Object& target, float delaySeconds) {
    if (auto* t = dynamic_cast<Transform*>(&target)) {
        log_.write(LogChannels::Channel::Error, "Destroy: the transform of '" + t->objectPath() +
                                                    "' cannot be removed; destroy its object");
        return;
    }
    if (delaySeconds > 0) {
        // The sequence number settles equal due times, as a priority queue keeps no order among
        // equals: of two requests due at the same time, the earlier one goes first. A zero or
        // negative delay means the end of this frame.
        delayedDestroys_.push({clock_.frameTimeNs() + Clock::fromFloatSeconds(delaySeconds), destroySeq_++,
                               Ref<Object>(&target)});
    } else {
        destroyAtEndOfFrame_.emplace_back(&target);
    }
}

void Engine::destroyDue() {
    while (!delayedDestroys_.empty() && delayedDestroys_.top().dueNs <= clock_.frameTimeNs()) {
        destroyAtEndOfFrame_.push_back(delayedDestroys_.top().target);
        delayedDestroys_.pop();
    }
    // OnDestroy may destroy more; those go in this same pass.
    for (size_t i = 0; i < destroyAtEndOfFrame_.size(); ++i) {
        Object* target = destroyAtEndOfFrame_[i].get();
        // An object queued twice, or one that went with its parent, is null by now and is skipped.
        if (!target) continue;
        if (auto* object = dynamic_cast<GameObject*>(target))
            destroyNow(*object);
        else if (auto* component = dynamic_cast<Component*>(target))
            destroyComponentNow(*component);
    }
    destroyAtEndOfFrame_.clear();
}

void Engine::retire(Behaviour& b) {
    invokes_.cancel(b);
    routines_.stopAll(b);
    for (int list = 0; list < kDispatchLists; ++list) {
        auto& behaviours = dispatchLists_[list];
        uint32_t slot = b.slots_[list];
        // The slot number can be out of date: after compact has dropped this behaviour from a
        // list, its old index may hold another one. Comparing the pointer keeps that other entry.
        if (slot < behaviours.size() && behaviours[slot] == &b) {
            behaviours[slot] = nullptr;
            listNeedsCompaction_[list] = true;
        }
    }
}

void Engine::destroyNow(GameObject& root) {
    ++structureStamp_;
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // A parent is entered before its children, which the reversed loop at the end relies on.
        subtree.push_back(&t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    std::vector<Behaviour*> behaviours;
    for (GameObject* object : subtree)
        for (auto& c : object->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    // Every OnDisable in the subtree runs before the first OnDestroy, while all the objects still
    // exist.
    for (Behaviour* b : behaviours) disableIfEnabled(*b);
    for (Behaviour* b : behaviours) {
        // A behaviour whose object was never active has had no Awake, so it gets no OnDestroy
        // either.
        if (b->awoken_) guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        retire(*b);
    }
    if (Transform* parent = root.transform().parent()) {
        // The surviving parent must not keep a pointer to a transform about to be freed.
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform()), siblings.end());
        root.transform().parent_ = nullptr;
    }
    // Children before parents, so no transform outlives the one it points at.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* object = *it;
        size_t slot = object->slot_;
        if (object->adopted_ && slot < objects_.size() && objects_[slot].get() == object) {
            // Frees the object but leaves its place empty, so the slot numbers of the others hold
            // until compact.
            objects_[slot].reset();
            objectsHaveHoles_ = true;
        }
    }
}

void Engine::destroyComponentNow(Component& component) {
    ++structureStamp_;
    GameObject& object = component.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        disableIfEnabled(*b);
        if (b->awoken_) guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        retire(*b);
    }
    auto& list = object.components_;
    // The erase frees the component, so the callbacks and retire come first, and its object was
    // looked up beforehand.
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; }),
               list.end());
    object.transform().tellWatcher();
}

void Engine::unloadScene(int sceneHandle) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloading();
    // Gathered first, because the callbacks in destroyNow may change the object list. The refs
    // turn null for roots that are gone by their turn.
    std::vector<Ref<GameObject>> roots;
    for (auto& object : objects_)
        if (object && object->sceneHandle_ == sceneHandle && !object->transform().parent())
            roots.emplace_back(object.get());
    for (auto& root : roots)
        if (root) destroyNow(*root);
    compact();
}

// Entries move here, so no walk by index over these lists may be under way. From [A, null, C]
// comes [A, C] in the same order, and C's slot goes from 2 to 1; without the renumbering retire
// would miss it.
void Engine::compact() {
    for (int list = 0; list < kDispatchLists; ++list) {
        if (!listNeedsCompaction_[list]) continue;
        const uint8_t wantBit = static_cast<uint8_t>(1u << list);
        auto& behaviours = dispatchLists_[list];
        std::erase_if(behaviours, [wantBit](Behaviour* b) { return !b || !(b->wants_ & wantBit); });
        for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->slots_[list] = static_cast<uint32_t>(i);
        listNeedsCompaction_[list] = false;
    }
    if (objectsHaveHoles_) {
        std::erase_if(objects_, [](auto& o) { return !o; });
        // destroyNow finds an object's owner through this index, so it has to follow the move.
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
        objectsHaveHoles_ = false;
    }
}

}  // namespace engine
