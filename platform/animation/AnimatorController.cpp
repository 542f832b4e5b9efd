/*
 * Turns an animator graph into a shared state machine that is not changed once built. Construction
 * first asks the graph for its problems and throws if there are any, then sorts each state's
 * events, resolves state names to indices and stores the result behind a shared pointer. Queries
 * read that data, and a default controller, which has none, answers with empty lists, -1 or null.
 * The content codec fills a plain graph through nested reader functions that report errors with
 * their place, and replaces its output only when the node is null or the whole graph proved sound.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/ContentObjectReader.h"

namespace engine {

namespace {
// The queries return references, so a controller without data needs an object that outlives the
// call; this one static graph serves them all.
const AnimatorGraph& emptyGraph() {
    static const AnimatorGraph graph;
    return graph;
}
}  // namespace

AnimatorController::AnimatorController(AnimatorGraph graph) {
    std::vector<std::string> problems = graph.problems();
    if (!problems.empty()) {
        std::string text = "animator controller: " + problems.front();
        for (size_t i = 1; i < problems.size(); ++i) text += "; " + problems[i];
        throw std::invalid_argument(text);
    }
    // Events in time order, so one frame calls them in the order playback passes them.
    for (AnimatorState& state : graph.states)
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Each link keeps a pointer to its transition inside this Data, so the graph is moved to its
    // final place before the links are built. Changing the transitions vector afterwards could
    // leave those pointers dangling.
    auto data = std::make_shared<Data>();
    data->graph = std::move(graph);
    const AnimatorGraph& g = data->graph;
    for (const AnimatorTransition& t : g.transitions) {
        // findState answers -1 for an unknown name, the same value as kAnyState. The problems()
        // check above has already refused unknown names, so -1 in a link can only mean any state.
        const int from = t.from == AnimatorTransition::kAnyState ? kAnyState : g.findState(t.from);
        data->links.push_back(Link{from, g.findState(t.to), &t});
    }
    // An empty entry name means the first state. With states Idle and Walk, no entry gives 0 and
    // "Walk" gives 1; without states the index stays -1.
    if (!g.states.empty()) data->entry = g.entry.empty() ? 0 : g.findState(g.entry);
    data_ = std::move(data);
}

// The reference points into the shared data, so it holds only while some controller sharing that
// data is alive.
const std::vector<AnimatorParameter>& AnimatorController::parameters() const {
    return data_ ? data_->graph.parameters : emptyGraph().parameters;
}
const std::vector<AnimatorState>& AnimatorController::states() const {
    return data_ ? data_->graph.states : emptyGraph().states;
}
const std::vector<AnimatorController::Link>& AnimatorController::links() const {
    static const std::vector<Link> none;
    return data_ ? data_->links : none;
}
int AnimatorController::entryState() const { return data_ ? data_->entry : -1; }
// -1 stands both for an unknown name and for a controller without data, so check it before using
// it as an index into states().
int AnimatorController::findState(std::string_view name) const {
    return data_ ? data_->graph.findState(name) : -1;
}
const AnimatorParameter* AnimatorController::findParameter(std::string_view name) const {
    return data_ ? data_->graph.findParameter(name) : nullptr;
}

// ---------------------------------------------------------------- content

namespace {

std::string at(const std::string& list, size_t index) { return list + "[" + std::to_string(index) + "]"; }

// An absent key, or a value that is not a list, leaves out as it was. Otherwise the old items are
// dropped and fresh default ones are filled in place, so a key missing from an item keeps that
// item type's default. Sizing the vector first keeps out[i] in step with the index in the error
// place.
template <class Item, class ReadOne>
void readList(const ContentObjectReader& owner, std::string_view key, std::vector<Item>& out,
              ReadOne readOne) {
    if (!owner.has(key)) return;
    ContentNode list = owner.node(key);
    if (!list.isArray()) return owner.error(key, "expected a list, got " + list.brief());
    out.clear();
    out.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) readOne(list.at(i), at(owner.place(key), i), out[i]);
}

// Needs p.type to be read already, since the type picks both the codec and the field that receives
// the value.
void readDefault(ContentObjectReader& r, AnimatorParameter& p, LoadContext& ctx) {
    if (!r.has("default")) return;
    PrefixedLoadContext here(ctx, r.place("default"));
    switch (p.type) {
        case AnimatorParameterType::Float:
            return FieldCodec<float>::read(r.node("default"), p.defaultFloat, here);
        case AnimatorParameterType::Int:
            return FieldCodec<int>::read(r.node("default"), p.defaultInt, here);
        case AnimatorParameterType::Bool:
            return FieldCodec<bool>::read(r.node("default"), p.defaultBool, here);
        case AnimatorParameterType::Trigger:
            return r.error("default", "a trigger starts clear and takes no default");
    }
}

void readParameter(const ContentNode& node, LoadContext& ctx, const std::string& place,
                   AnimatorParameter& p) {
    ContentObjectReader r(node, ctx, "a parameter", place);
    r.require("name", p.name).require("type", p.type).allow({"default"});
    readDefault(r, p, ctx);
    r.finish();
}

// Stores the argument with the type its content has: true stays a bool, 3 becomes an int, 2.5 a
// float. Integers are tested before numbers in general, or whole numbers could end up as floats. A
// value that is refused leaves e.argument unchanged.
void readArgument(const ContentObjectReader& r, AnimationEvent& e) {
    if (!r.has("argument")) return;
    ContentNode a = r.node("argument");
    if (a.isBool())
        e.argument = a.asBool();
    else if (a.isInteger()) {
        // The range is tested in the wider type, before narrowing could alter the value. With a
        // 32-bit int, 3000000000 is reported rather than turned into a float.
        const long long value = a.asInteger();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            r.error("argument", "number out of range: " + a.brief());
        else
            e.argument = static_cast<int>(value);
    } else if (a.isNumber()) {
        // Tested as a double because converting a value beyond float's range is undefined: 1e39 is
        // finite here but above float's limit of about 3.4e38.
        const double value = a.asNumber();
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            r.error("argument", "number out of range: " + a.brief());
        else
            e.argument = static_cast<float>(value);
    } else if (a.isString())
        e.argument = a.asString();
    else
        r.error("argument", "expected a number, true/false or a text, got " + a.brief());
}

// Only the form is read here; that the time lies within 0 to 1 and the method is not empty is
// checked later by the graph's problems().
void readEvent(const ContentNode& node, LoadContext& ctx, const std::string& place, AnimationEvent& e) {
    ContentObjectReader r(node, ctx, "an animation event", place);
    r.require("time", e.time).require("method", e.method).allow({"argument"});
    readArgument(r, e);
    r.finish();
}

void readPose(const ContentNode& node, LoadContext& ctx, const std::string& place, AnimatorPose& p) {
    ContentObjectReader r(node, ctx, "a pose", place);
    r.require("target", p.target).read("rotation", p.rotation).read("swing", p.swing);
    r.read("position", p.position).read("bob", p.bob).read("phase", p.phase).read("cycles", p.cycles);
    r.finish();
}

void readState(const ContentNode& node, LoadContext& ctx, const std::string& place, AnimatorState& s) {
    ContentObjectReader r(node, ctx, "a state", place);
    r.require("name", s.name).read("length", s.length).read("loop", s.loop).read("speed", s.speed);
    r.read("speedParameter", s.speedParameter).allow({"events", "poses"});
    readList(r, "events", s.events,
             [&](const ContentNode& n, const std::string& p, AnimationEvent& e) { readEvent(n, ctx, p, e); });
    readList(r, "poses", s.poses,
             [&](const ContentNode& n, const std::string& p, AnimatorPose& v) { readPose(n, ctx, p, v); });
    r.finish();
}

// {"parameter": "Fade", "is": true}, {"parameter": "Hit"} (a trigger), {"parameter": "Speed",
// "greater": 0.1}, "less", "equals", "notEquals".
void readCondition(const ContentNode& node, LoadContext& ctx, const std::string& place,
                   AnimatorCondition& c) {
    ContentObjectReader r(node, ctx, "a condition", place);
    r.require("parameter", c.parameter).allow({"is", "greater", "less", "equals", "notEquals"});
    // Counts the tests given. None is accepted and keeps the condition's default mode, which is
    // how a bare trigger is written; more than one is an error.
    int tests = 0;
    if (r.has("is")) {
        bool is = true;
        r.read("is", is);
        // "is": false becomes IfNot, which only a Bool parameter accepts; for a trigger the graph
        // check refuses it later.
        c.mode = is ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
        ++tests;
    }
    const std::pair<const char*, AnimatorConditionMode> comparisons[] = {
        {"greater", AnimatorConditionMode::Greater},
        {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},
        {"notEquals", AnimatorConditionMode::NotEqual}};
    // All four comparisons share one threshold, so if two are given the later one in this table
    // overwrites the earlier. The count then exceeds one and the condition is reported.
    for (const auto& [key, mode] : comparisons) {
        if (!r.has(key)) continue;
        r.read(key, c.threshold);
        c.mode = mode;
        ++tests;
    }
    if (tests > 1) r.error({}, "give one test: is, greater, less, equals or notEquals");
    r.finish();
}

void readTransition(const ContentNode& node, LoadContext& ctx, const std::string& place,
                    AnimatorTransition& t) {
    ContentObjectReader r(node, ctx, "a transition", place);
    r.require("from", t.from).require("to", t.to).read("toSelf", t.toSelf).read("duration", t.duration);
    r.allow({"exitTime", "conditions"});
    // Read through a local so that t.exitTime is set only when the key is present. An exit time of
    // 0 is valid and differs from having none.
    if (r.has("exitTime")) {
        float exit = 1.0f;
        r.read("exitTime", exit);
        t.exitTime = exit;
    }
    readList(r, "conditions", t.conditions,
             [&](const ContentNode& n, const std::string& p, AnimatorCondition& c) {
                 readCondition(n, ctx, p, c);
             });
    r.finish();
}

}  // namespace

// Null resets out to an empty controller. On any problem out keeps what it held before, because it
// is assigned only after every check has passed.
void FieldCodec<AnimatorController>::read(const ContentNode& node, AnimatorController& out,
                                          LoadContext& outerCtx) {
    if (node.isNull()) {
        out = AnimatorController();
        return;
    }
    AnimatorGraph graph;
    // All the readers below report through this wrapper, and its error count decides whether the
    // graph goes on to the whole-graph check.
    PrefixedLoadContext counted(outerCtx, {});
    LoadContext& ctx = counted;
    ContentObjectReader r(node, ctx, "an animator controller");
    if (!r.isObject()) return;
    r.read("entry", graph.entry).allow({"parameters", "states", "transitions"});
    readList(r, "parameters", graph.parameters,
             [&](const ContentNode& n, const std::string& p, AnimatorParameter& v) {
                 readParameter(n, ctx, p, v);
             });
    readList(r, "states", graph.states,
             [&](const ContentNode& n, const std::string& p, AnimatorState& v) { readState(n, ctx, p, v); });
    readList(r, "transitions", graph.transitions,
             [&](const ContentNode& n, const std::string& p, AnimatorTransition& v) {
                 readTransition(n, ctx, p, v);
             });
    r.finish();
    // Only a graph read without problems is checked as a whole: a missing name would otherwise
    // be reported twice.
    if (counted.errorCount() > 0) return;
    // Asked here so that each problem goes to the load context instead of arriving as one
    // exception. The constructor repeats the check on the same unchanged graph, so it does not
    // throw for problems at this point.
    std::vector<std::string> problems = graph.problems();
    for (const std::string& problem : problems) ctx.error(problem);
    if (problems.empty()) out = AnimatorController(std::move(graph));
}

}  // namespace engine
