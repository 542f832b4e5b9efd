/*
 * Checks an animator graph for consistency and looks up its states and parameters by name. The
 * checks append readable texts with their place to one list and carry on after a failure, so a
 * single call gathers the problems of the whole graph. They use the same lookups as other callers,
 * which search in list order and return the first match. AnimatorController builds only from a
 * graph whose list comes back empty, and relies on that when it turns names into indices.
 */
#include "platform/animation/AnimatorGraph.h"

#include <cmath>
#include <set>

namespace engine {

namespace {

// Callers join these parts with dots, giving places such as states[2].events[0].
std::string at(const char* list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

const char* typeName(AnimatorParameterType type) { return EnumNames<AnimatorParameterType>::nameOf(type); }

// Says which tests make sense for a type. A trigger can only be tested for being set, and a Float
// only for greater or less, while an Int also takes the two equality tests.
bool modeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Bool:
            return mode == M::If || mode == M::IfNot;
        case AnimatorParameterType::Trigger:
            return mode == M::If;
        case AnimatorParameterType::Float:
            return mode == M::Greater || mode == M::Less;
        case AnimatorParameterType::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    }
    // Reached only when type holds none of the values handled above.
    return false;
}

void checkParameters(const AnimatorGraph& g, std::vector<std::string>& out) {
    std::set<std::string> seen;
    for (size_t i = 0; i < g.parameters.size(); ++i) {
        const AnimatorParameter& p = g.parameters[i];
        if (p.name.empty()) out.push_back(at("parameters", i) + ": a parameter needs a name");
        // insert reports false for a name already seen, so the complaint lands on the repeat: two
        // parameters called Speed at 0 and 1 are reported at parameters[1]. Lookups would only
        // ever find the first.
        if (!seen.insert(p.name).second)
            out.push_back(at("parameters", i) + ": parameter '" + p.name + "' is listed twice");
    }
}

void checkStates(const AnimatorGraph& g, std::vector<std::string>& out) {
    std::set<std::string> seen;
    for (size_t i = 0; i < g.states.size(); ++i) {
        const AnimatorState& s = g.states[i];
        const std::string place = at("states", i);
        if (s.name.empty()) out.push_back(place + ": a state needs a name");
        if (s.name == AnimatorTransition::kAnyState)
            out.push_back(place + ": 'Any' names every state in transitions and cannot name one state");
        if (!seen.insert(s.name).second) out.push_back(place + ": state '" + s.name + "' is listed twice");
        // Infinity is above 0, so it needs the second test.
        if (!(s.length > 0.0f) || !std::isfinite(s.length)) out.push_back(place + ".length: must be above 0");
        // Zero and negative speeds pass; only NaN and the infinities are refused.
        if (!std::isfinite(s.speed)) out.push_back(place + ".speed: must be a finite number");
        if (!s.speedParameter.empty()) {
            const AnimatorParameter* p = g.findParameter(s.speedParameter);
            // Without declared parameters an animator takes any name, so only declared ones are checked.
            if (!g.parameters.empty() && (!p || p->type != AnimatorParameterType::Float))
                out.push_back(place + ".speedParameter: no Float parameter '" + s.speedParameter + "'");
        }
        for (size_t k = 0; k < s.poses.size(); ++k) {
            const AnimatorPose& pose = s.poses[k];
            const std::string posePlace = place + "." + at("poses", k);
            if (pose.target.empty()) out.push_back(posePlace + ".target: a pose needs an object path");
            if (!std::isfinite(pose.phase)) out.push_back(posePlace + ".phase: must be a finite number");
            if (!std::isfinite(pose.cycles)) out.push_back(posePlace + ".cycles: must be a finite number");
        }
        for (size_t e = 0; e < s.events.size(); ++e) {
            const AnimationEvent& ev = s.events[e];
            const std::string evPlace = place + "." + at("events", e);
            // Written as a negated range so that NaN, which fails every comparison, is reported
            // too; time < 0 || time > 1 would let it through. Both ends are allowed.
            if (!(ev.time >= 0.0f && ev.time <= 1.0f)) out.push_back(evPlace + ".time: must be 0 to 1");
            if (ev.method.empty()) out.push_back(evPlace + ".method: an event needs a method name");
        }
    }
}

void checkCondition(const AnimatorGraph& g, const AnimatorCondition& c, const std::string& place,
                    std::vector<std::string>& out) {
    // Unlike a state's speed parameter, a condition needs a declared parameter even when the graph
    // declares none, because the declared type decides which tests fit.
    const AnimatorParameter* p = g.findParameter(c.parameter);
    if (!p) {
        out.push_back(place + ": no parameter '" + c.parameter + "'");
    } else if (!modeFits(c.mode, p->type)) {
        out.push_back(place + ": this test does not fit parameter '" + c.parameter + "', a " +
                      typeName(p->type));
    }
}

void checkTransitions(const AnimatorGraph& g, std::vector<std::string>& out) {
    for (size_t i = 0; i < g.transitions.size(); ++i) {
        const AnimatorTransition& t = g.transitions[i];
        const std::string place = at("transitions", i);
        // 'Any' is accepted only as a source. As a target it is looked up like any other name, and
        // since no state may be called that, it is reported.
        if (t.from != AnimatorTransition::kAnyState && g.findState(t.from) < 0)
            out.push_back(place + ".from: no state '" + t.from + "'");
        if (g.findState(t.to) < 0) out.push_back(place + ".to: no state '" + t.to + "'");
        if (t.conditions.empty() && !t.exitTime)
            out.push_back(place + ": needs conditions or an exit time, or it would fire at once");
        // An exit time of 0 counts as given, and there is no upper limit of 1 as there is for
        // event times: 2.5 passes.
        if (t.exitTime && !(*t.exitTime >= 0.0f && std::isfinite(*t.exitTime)))
            out.push_back(place + ".exitTime: must be 0 or more");
        if (!(t.duration >= 0.0f && std::isfinite(t.duration)))
            out.push_back(place + ".duration: must be 0 or more");
        for (size_t c = 0; c < t.conditions.size(); ++c)
            checkCondition(g, t.conditions[c], place + "." + at("conditions", c), out);
    }
}

}  // namespace

// The pointer refers into the parameters vector, so adding or removing parameters can invalidate
// it. Null means no such name.
const AnimatorParameter* AnimatorGraph::findParameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// The index is the position in states, so it stays right only while that list keeps its order.
int AnimatorGraph::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> AnimatorGraph::problems() const {
    std::vector<std::string> out;
    checkParameters(*this, out);
    checkStates(*this, out);
    checkTransitions(*this, out);
    // An empty entry is no problem, as the controller then starts in the first state. A named
    // entry in a graph without states is reported, while a wholly empty graph passes.
    if (!entry.empty() && findState(entry) < 0) out.push_back("entry: no state '" + entry + "'");
    return out;
}

}  // namespace engine
