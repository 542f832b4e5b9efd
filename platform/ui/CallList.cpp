/*
 * Loads the calls of a UI event from content and runs them. Loading has two stages: readCall
 * checks an entry's keys, component type, method and argument at once, and a deferred callback
 * fills in the target when its object path is resolved. Invoke then runs the loaded calls,
 * followed by the run-time listeners, each under its own guard.
 */
#include "platform/ui/CallList.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void CallList::AddListener(std::function<void()> listener) {
    // An empty function has to be dropped here: once wrapped in the lambda below it would look
    // like a valid listener and throw when called.
    if (!listener) return;
    listeners_.push_back([listener = std::move(listener)](const PointerEventData&) { listener(); });
}

void CallList::AddListener(std::function<void(const PointerEventData&)> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void CallList::Invoke(const Component& owner, std::string_view what, const PointerEventData* data) const {
    Engine& engine = Engine::current();
    // A handler may change this list (or destroy its owner): run what was there when it fired.
    const std::vector<PersistentCall> snapshot = calls;
    // Copying the functions also keeps their captured state alive if a handler calls
    // RemoveAllListeners midway.
    const auto listeners = listeners_;
    // Default event, handed to listeners and event-taking calls when the caller passed no data.
    const PointerEventData none;
    for (const PersistentCall& call : snapshot) {
        // An entry that readCall refused keeps its place in the list but never had its method set.
        if (!call.method) continue;
        engine.guarded(&owner, what, [&] {
            Behaviour& target = *call.target;
            // A call marked at load gets the live event; the others get the argument decoded from
            // content.
            const MessageArg arg = call.passesEventData ? MessageArg(data ? *data : none) : call.argument;
            engine.callMethod(target, *call.method, arg);
        });
    }
    for (const auto& listener : listeners)
        engine.guarded(&owner, what, [&] { listener(data ? *data : none); });
}

namespace {

constexpr const char* kCallKeys[] = {"target", "component", "method", "argument"};

std::string listMethods(const TypeInfo& type) {
    std::string out;
    for (const MethodInfo& m : type.methods) out += (out.empty() ? "" : ", ") + m.name;
    return out.empty() ? "none" : out;
}

// Reports a missing, non-text or empty value itself and returns nullopt, so the caller need not
// add an error of its own.
std::optional<std::string> textKey(const ContentNode& entry, const char* key, const std::string& where,
                                   LoadContext& ctx) {
    if (!entry.has(key)) {
        ctx.error(where + "missing \"" + key + "\"");
        return std::nullopt;
    }
    ContentNode value = entry.member(key);
    if (!value.isString() || value.asString().empty()) {
        ctx.error(where + "\"" + key + "\" must be a non-empty text, got " + value.brief());
        return std::nullopt;
    }
    return value.asString();
}

// Checks that the content gives an argument exactly when the method takes one; a method that takes
// the pointer event gets it when no argument is given.
bool checkArgument(const MethodInfo& method, bool given, const std::string& where, PersistentCall& call,
                   LoadContext& ctx) {
    if (!method.parameter) {
        if (given) ctx.error(where + "method '" + method.name + "' takes no argument");
        // For a method without a parameter, success means that no argument was given, hence the
        // negation.
        return !given;
    }
    // Only a missing argument selects the live event; if content does give one, it is decoded like
    // that of another method.
    if (!given && *method.parameter == typeid(PointerEventData)) {
        call.passesEventData = true;
        return true;
    }
    if (!given)
        ctx.error(where + "method '" + method.name + "' takes an argument (" +
                  demangledTypeName(method.parameter->name()) + "): give \"argument\"");
    return given;
}

void readCall(const ContentNode& entry, PersistentCall& call, std::size_t index, LoadContext& ctx) {
    // Error lines count from 1, so index 0 is reported as "call 1: ".
    const std::string where = "call " + std::to_string(index + 1) + ": ";
    if (!entry.isObject())
        return ctx.error(where + "expected {\"target\": ..., \"component\": ..., \"method\": ...}, got " +
                         entry.brief());
    bool keysOk = true;
    for (const std::string& key : entry.keys()) {
        if (std::find(std::begin(kCallKeys), std::end(kCallKeys), key) != std::end(kCallKeys)) continue;
        ctx.error(where + "unknown key '" + key + "' (a call has: target, component, method, argument)");
        keysOk = false;
    }
    auto target = textKey(entry, "target", where, ctx);
    auto component = textKey(entry, "component", where, ctx);
    auto methodName = textKey(entry, "method", where, ctx);
    // Tested only after all the keys were read, so one load reports each bad key of the entry
    // instead of just the first.
    if (!keysOk || !target || !component || !methodName) return;

    const TypeInfo* type = TypeRegistry::global().find(*component);
    if (!type) return ctx.error(where + "unknown component type '" + *component + "'");
    const MethodInfo* method = type->findMethod(*methodName);
    if (!method)
        return ctx.error(where + *component + " has no method '" + *methodName +
                         "' (it has: " + listMethods(*type) + ")");
    const bool given = entry.has("argument");
    if (!checkArgument(*method, given, where, call, ctx)) return;
    // Set only after the name and argument checks have passed, because Invoke skips entries
    // without a method.
    call.method = method;
    if (given) method->decodeArgument(entry.member("argument"), ctx, call.argument);

    // The callback writes through a reference to call, so the list must not grow or shrink before
    // it runs. where is captured by value because the local is gone by then. The callback returns
    // the reason for a failure, or an empty string once the target is set.
    ctx.deferReference(*target, [&call, type, where](GameObject& go) -> std::string {
        for (const auto& c : go.components()) {
            // Compares the type record itself and stops at the first match; a second component of
            // the same type on the object is not reached.
            if (&c->typeInfo() != type) continue;
            auto* behaviour = dynamic_cast<Behaviour*>(c.get());
            if (!behaviour) return where + type->name + " on '" + go.path() + "' cannot take calls";
            call.target = Ref<Behaviour>(behaviour);
            return {};
        }
        return where + "object '" + go.path() + "' has no component '" + type->name + "'";
    });
}

}  // namespace

void FieldCodec<CallList>::read(const ContentNode& node, CallList& out, LoadContext& ctx) {
    // Cleared before the check, so a node that is not a list leaves no calls behind.
    out.calls.clear();
    if (!node.isArray())
        return ctx.error(
            "expected a list of calls [{\"target\", \"component\", \"method\", \"argument\"}], got " +
            node.brief());
    // Sized first: references resolve later into these elements, which must not move.
    out.calls.resize(node.size());
    for (std::size_t i = 0; i < node.size(); ++i) readCall(node.at(i), out.calls[i], i, ctx);
}

void FieldCodec<CallList>::copy(CallList& dst, const CallList& src, CloneContext& ctx) {
    dst.calls = src.calls;
    // The plain copy above still points at the source's targets; remapping moves them over to the
    // copied hierarchy.
    for (PersistentCall& call : dst.calls)
        call.target = Ref<Behaviour>(static_cast<Behaviour*>(ctx.remap(call.target.get())));
}

}  // namespace engine
