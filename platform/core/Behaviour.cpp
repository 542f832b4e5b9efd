/*
 * Gives a behaviour its enabled switch, delayed calls, routines and calls by name, while the
 * schedules behind them live in the current engine. A method name is looked up in the behaviour's
 * type info first, and the entry found is what the engine is asked to schedule, start or call.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again ends here, so the engine is told of real changes only.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Until the object is adopted, just the flag is stored and the engine is not told.
    if (gameObject().adopted()) Engine::current().setEnabled(*this, enabled);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

namespace {
// Returns null after writing one error line, in which use names the calling function; callers must
// test the result.
const MethodInfo* methodOrError(const Behaviour& b, std::string_view name, const char* use) {
    const MethodInfo* m = b.typeInfo().findMethod(name);
    if (!m)
        Debug::LogError(std::string(use) + ": " + b.typeInfo().name + " on '" + b.objectPath() +
                        "' has no method " + std::string(name));
    return m;
}
}  // namespace

void Behaviour::Invoke(std::string_view method, float delay) {
    if (const MethodInfo* m = methodOrError(*this, method, "Invoke")) {
        Engine& e = Engine::current();
        // Due times count from the frame's time, not from the moment of the call, so equal delays
        // asked for in one frame fall due together. The -1 stands for no repeat; InvokeRepeating
        // cannot pass it, as it raises its interval to at least 1.
        e.invokes().schedule(*this, *m, e.clock().frameTimeNs() + Clock::fromFloatSeconds(delay), -1);
    }
}

void Behaviour::InvokeRepeating(std::string_view method, float firstDelay, float rate) {
    if (const MethodInfo* m = methodOrError(*this, method, "InvokeRepeating")) {
        Engine& e = Engine::current();
        // A rate of zero would run forever within one frame.
        int64_t repeat = std::max<int64_t>(Clock::fromFloatSeconds(rate), 1);
        e.invokes().schedule(*this, *m, e.clock().frameTimeNs() + Clock::fromFloatSeconds(firstDelay),
                             repeat);
    }
}

void Behaviour::CancelInvoke() { Engine::current().invokes().cancel(*this); }
void Behaviour::CancelInvoke(std::string_view method) { Engine::current().invokes().cancel(*this, method); }
bool Behaviour::IsInvoking() const { return Engine::current().invokes().isInvoking(*this); }
bool Behaviour::IsInvoking(std::string_view method) const {
    return Engine::current().invokes().isInvoking(*this, method);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return Engine::current().startRoutine(*this, std::move(routine), {});
}

Coroutine Behaviour::StartCoroutine(std::string_view method, MessageArg arg) {
    const MethodInfo* m = methodOrError(*this, method, "StartCoroutine");
    // An empty Coroutine tells the caller that nothing started, and StopCoroutine ignores it.
    if (!m) return {};
    if (!m->makeRoutine) {
        Debug::LogError("StartCoroutine: " + typeInfo().name + "." + std::string(method) +
                        " is not a routine");
        return {};
    }
    // The name goes along so that StopCoroutine by name has something to match; the overload
    // taking a Routine passes none.
    return Engine::current().startRoutine(*this, m->makeRoutine(*this, arg), std::string(method));
}

void Behaviour::StopCoroutine(Coroutine routine) {
    if (routine) Engine::current().routines().stop(routine.id);
}
void Behaviour::StopCoroutine(std::string_view method) {
    Engine::current().routines().stopNamed(*this, method);
}
void Behaviour::StopAllCoroutines() { Engine::current().routines().stopAll(*this); }

bool Behaviour::CallMethod(std::string_view method, const MessageArg& arg) {
    const MethodInfo* m = typeInfo().findMethod(method);
    // Unlike in Invoke, a missing method is not logged here; the caller learns of it from the
    // result.
    if (!m) return false;
    Engine::current().callMethod(*this, *m, arg);
    return true;
}

}  // namespace engine
