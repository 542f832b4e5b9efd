/*
 * Runs a state machine described by a controller: parameters drive transitions, and the current
 * state fires events and poses objects below the animator. Each frame advance takes at most one
 * transition, moves the state's time, fires the events it passed and applies the poses. Time is
 * counted in plays of the state, so 1.5 is halfway through the second pass of a loop. The
 * accessors and advance call bindController first, so a replaced controller takes effect at the
 * next use. Values, pose targets and the state index belong to the bound controller and are
 * rebuilt together.
 */
#include "platform/animation/Animator.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentList.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {
const char* typeName(AnimatorParameterType type) { return EnumNames<AnimatorParameterType>::nameOf(type); }

// The default bool is copied for Bool parameters only, so a trigger starts unset whatever its
// default says.
AnimatorParameterValue valueFrom(const AnimatorParameter& p) {
    AnimatorParameterValue v;
    v.name = p.name;
    v.type = p.type;
    v.floatValue = p.defaultFloat;
    v.intValue = p.defaultInt;
    v.boolValue = p.type == AnimatorParameterType::Bool && p.defaultBool;
    return v;
}

// Event playback passes per frame at most: a huge frame over a tiny looping state must not stall.
constexpr int kMaxLoopsPerFrame = 64;
// Frame times such as 0.02 s are not exact in binary: a point reached within this much counts as
// reached, so an event at 0.5 fires in the frame that lands on 0.5.
constexpr double kTimeSlack = 1e-6;
// The reportOnce key of an unknown parameter name. Appended rather than "?" + std::string(name):
// GCC 12 at -O3 warns falsely on that form.
std::string unknownNameKey(std::string_view name) { return std::string("?").append(name); }
}  // namespace

void Animator::describe(Describe<Animator>& d) {
    d.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("useUnscaledTime", &Animator::useUnscaledTime)
        .field("eventReceiver", &Animator::eventReceiver)
        .method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
        .method("SetTrigger", &Animator::SetTriggerNamed)
        .method("ResetTrigger", &Animator::ResetTriggerNamed);
}

// ---------------------------------------------------------------- lifecycle

void Animator::Awake() {
    order_ = ComponentList<Animator>::nextOrder();
    // Binding here enters the entry state before the component is first enabled.
    bindController();
}

void Animator::OnEnable() {
    // Undoes the pause left by switching the whole object off: the entry state starts over, while
    // parameter values are kept.
    if (rewind_) {
        rewind_ = false;
        enter(controller.entryState(), 0.0f);
    }
    Engine::current().system<AnimationSystem>().add(*this);
}

void Animator::OnDisable() {
    // Switching off only the component leaves the object active, so the state and its time are
    // kept; switching off the object or a parent asks for a restart.
    if (!gameObject().activeInHierarchy()) rewind_ = true;
    Engine::current().system<AnimationSystem>().remove(*this);
}

void Animator::OnDestroy() { Engine::current().system<AnimationSystem>().remove(*this); }

void Animator::bindController() {
    // The identity check makes repeated calls cheap. bound_ is needed as well, so that the first
    // call binds whatever boundController_ starts as.
    if (bound_ && boundController_ == controller.identity()) return;
    bound_ = true;
    boundController_ = controller.identity();
    // Values set under the previous controller are dropped, and the new one's defaults take their
    // place.
    values_.clear();
    for (const AnimatorParameter& p : controller.parameters()) values_.push_back(valueFrom(p));
    bindPoseTargets();
    enter(controller.entryState(), 0.0f);
}

// Gives each distinct path one target and records, per state and pose, the index of that target.
// If the first state poses paths A and B and the second poses B, the slots are {0, 1} and {1}.
// Sharing targets lets applyPoses sum the poses of two fading states on one object.
void Animator::bindPoseTargets() {
    // This also forgets the rest poses; applyPoses captures them again when it next looks the
    // targets up.
    poseTargets_.clear();
    poseSlots_.clear();
    for (const AnimatorState& s : controller.states()) {
        std::vector<int>& slots = poseSlots_.emplace_back();
        for (const AnimatorPose& pose : s.poses) {
            auto same = [&](const PoseTarget& t) { return t.path == pose.target; };
            auto found = std::find_if(poseTargets_.begin(), poseTargets_.end(), same);
            if (found == poseTargets_.end()) {
                poseTargets_.push_back(PoseTarget{.path = pose.target});
                // push_back may move the storage, so the iterator is taken anew.
                found = poseTargets_.end() - 1;
            }
            slots.push_back(static_cast<int>(found - poseTargets_.begin()));
        }
    }
}

// ---------------------------------------------------------------- parameters

void Animator::reportOnce(const std::string& key, const std::string& text) const {
    // Parameters are often set each frame, so a mistake is logged once per key. Binding another
    // controller does not clear the keys.
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    Debug::LogError("Animator on '" + objectPath() + "': " + text);
}

// The pointer goes into values_, so it is good only until a rebind or until slot adds a value.
const AnimatorParameterValue* Animator::find(std::string_view name) const {
    bindController();
    for (const AnimatorParameterValue& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}

// Finds the value a setter may write, or null if the call must be ignored. A controller that
// declares parameters is strict about names; one that declares none gets a parameter made by the
// first setter that names it, and that call fixes its type.
AnimatorParameterValue* Animator::slot(std::string_view name, AnimatorParameterType type, const char* use) {
    auto* found = const_cast<AnimatorParameterValue*>(find(name));
    if (!found) {
        if (!controller.parameters().empty()) {
            reportOnce(unknownNameKey(name), "no parameter '" + std::string(name) + "'");
            return nullptr;
        }
        AnimatorParameterValue made;
        made.name = std::string(name);
        made.type = type;
        values_.push_back(std::move(made));
        return &values_.back();
    }
    if (found->type != type) {
        // The key includes the setter's name, so two different setters misusing one parameter are
        // each reported.
        reportOnce(std::string(use) + ":" + std::string(name),
                   std::string(use) + ": parameter '" + std::string(name) + "' is a " +
                       typeName(found->type) + ", not a " + typeName(type));
        return nullptr;
    }
    return found;
}

// Reading never creates a parameter. A wrong type gives null without an error, so the getters
// return false or 0.
const AnimatorParameterValue* Animator::readable(std::string_view name, AnimatorParameterType type) const {
    const AnimatorParameterValue* v = find(name);
    if (!v && !controller.parameters().empty())
        reportOnce(unknownNameKey(name), "no parameter '" + std::string(name) + "'");
    return v && v->type == type ? v : nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* v = slot(name, AnimatorParameterType::Bool, "SetBool")) v->boolValue = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* v = slot(name, AnimatorParameterType::Float, "SetFloat")) v->floatValue = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* v = slot(name, AnimatorParameterType::Int, "SetInteger")) v->intValue = value;
}
void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition that tests it is taken, or until ResetTrigger.
    if (auto* v = slot(name, AnimatorParameterType::Trigger, "SetTrigger")) v->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* v = slot(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->boolValue = false;
}

bool Animator::GetBool(std::string_view name) const {
    const auto* v = readable(name, AnimatorParameterType::Bool);
    return v && v->boolValue;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* v = readable(name, AnimatorParameterType::Float);
    return v ? v->floatValue : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* v = readable(name, AnimatorParameterType::Int);
    return v ? v->intValue : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const auto* v = readable(name, AnimatorParameterType::Trigger);
    return v && v->boolValue;
}
// With a controller that declares no parameters, this turns true once a setter has named the
// parameter.
bool Animator::HasParameter(std::string_view name) const { return find(name) != nullptr; }

const std::vector<AnimatorParameterValue>& Animator::parameters() const {
    bindController();
    return values_;
}

// ---------------------------------------------------------------- states

const std::string& Animator::currentStateName() const {
    static const std::string none;
    bindController();
    // A negative state_ means that the animator is in no state.
    return state_ >= 0 ? controller.states()[state_].name : none;
}

bool Animator::IsInState(std::string_view state) const {
    const std::string& current = currentStateName();
    // Without the empty check, asking for an empty name would be true while there is no state.
    return !current.empty() && current == state;
}

float Animator::currentStateLength() const {
    bindController();
    return state_ >= 0 ? controller.states()[state_].length : 0.0f;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    bindController();
    const int index = controller.findState(state);
    if (index < 0) {
        Debug::LogError("Animator on '" + objectPath() + "': Play: no state '" + state + "'");
        return;
    }
    // NaN, infinite and negative start times become 0, so normalizedTime_ starts finite and not
    // below zero. Playing the current state again restarts it.
    enter(index, std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f);
}

// Starts a state without a fade; takeTransition adds the fade afterwards. freshState_ lets the
// first frame fire events placed at the very start, and entries_ changes even when the same state
// is entered again, which fireEvents relies on.
void Animator::enter(int state, float normalizedTime) {
    fadeFrom_ = -1;
    state_ = state;
    normalizedTime_ = normalizedTime;
    freshState_ = true;
    ++entries_;
}

bool Animator::holds(const AnimatorCondition& c) const {
    const AnimatorParameterValue* v = find(c.parameter);
    // An unknown parameter fails each mode, IfNot included, so the transition is not taken.
    if (!v) return false;
    using M = AnimatorConditionMode;
    // Greater and Less work on integers as well, by converting them to float.
    const float number =
        v->type == AnimatorParameterType::Int ? static_cast<float>(v->intValue) : v->floatValue;
    switch (c.mode) {
        case M::If:
            return v->boolValue;
        case M::IfNot:
            return !v->boolValue;
        case M::Greater:
            return number > c.threshold;
        case M::Less:
            return number < c.threshold;
        case M::Equals:
            // The threshold is a float, so it is rounded to the nearest integer first: 2.6
            // compares as 3.
            return v->intValue == static_cast<int>(std::lround(c.threshold));
        case M::NotEqual:
            return v->intValue != static_cast<int>(std::lround(c.threshold));
    }
    return false;
}

// Takes the first transition that qualifies and returns, so a chain of states needs one frame per
// step.
bool Animator::takeTransition() {
    // Transitions from any state come first, then the current state's, each in content order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorController::Link& link : controller.links()) {
            const bool fromAny = link.from == AnimatorController::kAnyState;
            // The first pass admits just the links from any state, the second just those that
            // leave the current one.
            if (fromAny != (pass == 0) || (!fromAny && link.from != state_)) continue;
            const AnimatorTransition& t = *link.source;
            // Without this, a link from any state whose conditions stay true would restart its own
            // target each frame.
            if (fromAny && link.to == state_ && !t.toSelf) continue;
            // Time is not wrapped for loops, so an exit time of 1.5 waits for the middle of the
            // second pass, and a point once reached stays reached.
            if (t.exitTime && normalizedTime_ + kTimeSlack < *t.exitTime) continue;
            // An empty condition list counts as true, so such a transition waits only for its exit
            // time, if it has one.
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [this](const AnimatorCondition& c) { return holds(c); }))
                continue;
            // Triggers are used up only once all conditions hold; a transition that fails leaves
            // them set for a later one.
            for (const AnimatorCondition& c : t.conditions)
                if (auto* v = const_cast<AnimatorParameterValue*>(find(c.parameter));
                    v && v->type == AnimatorParameterType::Trigger)
                    v->boolValue = false;
            // Saved before enter overwrites both.
            const int from = state_;
            const double fromTime = normalizedTime_;
            enter(link.to, 0.0f);
            // This must follow enter, which clears the fade. A duration of 0 is a plain cut, and a
            // fade already under way loses its older source.
            if (t.duration > 0.0f) {
                fadeFrom_ = from;
                fadeFromTime_ = fromTime;
                fadeLength_ = t.duration;
                fadeElapsed_ = 0.0f;
            }
            return true;
        }
    }
    return false;
}

// Plays per second: with animator speed 1, state speed 2, no speed parameter and a length of 4
// seconds the rate is 0.5. It may come out infinite or NaN, which advance checks for.
double Animator::rate(int state) const {
    const AnimatorState& s = controller.states()[state];
    double multiplier = 1.0;
    if (!s.speedParameter.empty()) {
        // Not set yet reads as a Float's default, 0: a walk with no speed stands still.
        const AnimatorParameterValue* v = find(s.speedParameter);
        multiplier = v && v->type == AnimatorParameterType::Float ? v->floatValue : 0.0;
    }
    return static_cast<double>(speed) * s.speed * multiplier / s.length;
}

void Animator::advance(float dt) {
    bindController();
    // A paused game (time scale 0) holds its animators as they are, transitions included.
    if (state_ < 0 || !(dt > 0.0f)) return;
    // Runs before time moves, so the whole frame step goes to the state just entered and its rate.
    takeTransition();
    const double step = static_cast<double>(dt) * rate(state_);
    const double before = normalizedTime_;
    const bool includeStart = freshState_;
    // Cleared before events fire, because a handler may enter a state and set it again.
    freshState_ = false;
    if (fadeFrom_ >= 0) {
        // The state being left keeps moving at its own rate so that its poses do not freeze, but
        // its events no longer fire.
        const double fadeStep = static_cast<double>(dt) * rate(fadeFrom_);
        if (std::isfinite(fadeStep)) fadeFromTime_ = std::max(0.0, fadeFromTime_ + fadeStep);
        // Fade time is in seconds of dt and ignores the animator's and the states' speeds.
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeLength_) fadeFrom_ = -1;
    }
    if (std::isfinite(step) && step != 0.0) {
        // A negative speed plays backwards and stops at the start, without firing events.
        normalizedTime_ = std::max(0.0, before + step);
        if (step > 0.0) fireEvents(before, normalizedTime_, includeStart);
    }
    // An event handler may have switched the animator off, in which case the objects stay as they
    // are.
    if (isActiveAndEnabled()) applyPoses();
}

// Adds one state's share to offsets_; poses on the same target sum up.
void Animator::addPoses(int state, double time, float weight) {
    const AnimatorState& s = controller.states()[state];
    // A state that does not loop holds its last pose after the end.
    const double t = s.loop ? time : std::min(time, 1.0);
    for (size_t k = 0; k < s.poses.size(); ++k) {
        const AnimatorPose& pose = s.poses[k];
        double cycle = static_cast<double>(pose.cycles) * t - pose.phase;
        // Keeps just the fraction of the cycle. With 2 cycles, time 0.3 and phase 0.1 it is 0.5,
        // where the cosine is -1 and the full swing is subtracted.
        cycle -= std::floor(cycle);
        const float wave = static_cast<float>(std::cos(2.0 * 3.14159265358979323846 * cycle));
        PoseOffset& out = offsets_[static_cast<size_t>(poseSlots_[state][k])];
        out.rotation += (pose.rotation + pose.swing * wave) * weight;
        out.position += (pose.position + pose.bob * wave) * weight;
    }
}

void Animator::applyPoses() {
    if (poseTargets_.empty()) return;
    // Starting from zero returns targets that the current state does not pose to their rest
    // position.
    offsets_.assign(poseTargets_.size(), PoseOffset{});
    float weight = 1.0f;
    // After 0.1 of a 0.4 second fade the new state weighs 0.25 and the old one 0.75.
    if (fadeFrom_ >= 0 && fadeLength_ > 0.0f) weight = std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f);
    addPoses(state_, normalizedTime_, weight);
    if (fadeFrom_ >= 0) addPoses(fadeFrom_, fadeFromTime_, 1.0f - weight);
    for (size_t i = 0; i < poseTargets_.size(); ++i) {
        PoseTarget& target = poseTargets_[i];
        // Each path is looked up once per binding, found or not, so a missing object costs no
        // search each frame.
        if (!target.looked) {
            target.looked = true;
            if (Transform* found = transform().Find(target.path)) {
                target.transform = Ref<Transform>(found);
                // The rest pose must be read before the first write below, or it would already
                // contain an offset.
                target.restRotation = found->localRotation();
                target.restPosition = found->localPosition();
            } else {
                reportOnce("pose:" + target.path, "no object '" + target.path + "' below it to pose");
            }
        }
        Transform* moved = target.transform.get();
        if (!moved) continue;
        // Offsets apply to the rest pose, not to the current one, so they do not pile up from
        // frame to frame.
        moved->SetLocalRotation(target.restRotation * Quaternion::Euler(offsets_[i].rotation));
        moved->SetLocalPosition(target.restPosition + offsets_[i].position);
    }
}

// Sends the events passed between two times, counting on across loops: from 0.9 to 1.2 in a
// looping state, an event at 0.1 is tested at 0.1 and 1.1 and fires for the latter.
void Animator::fireEvents(double from, double to, bool includeStart) {
    const AnimatorState& s = controller.states()[state_];
    if (s.events.empty()) return;
    // Compared after each message; the state index alone would miss a handler that restarts the
    // same state.
    const uint64_t entry = entries_;
    // Each frame covers (from, to], both shifted by the slack, so frames tile and no event fires twice.
    const double low = from + (includeStart ? -kTimeSlack : kTimeSlack);
    const double high = to + kTimeSlack;
    const int firstLoop = s.loop ? static_cast<int>(std::floor(low)) : 0;
    const int lastLoop =
        s.loop ? std::min(static_cast<int>(std::floor(high)), firstLoop + kMaxLoopsPerFrame) : 0;
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        // Within one pass, events go out in content order, not sorted by time.
        for (const AnimationEvent& e : s.events) {
            const double at = loop + static_cast<double>(e.time);
            const bool passed = at > low && at <= high;
            if (!passed) continue;
            // Without a receiver, the message goes to the animator's own object.
            GameObject* receiver = eventReceiver.get();
            (receiver ? *receiver : gameObject()).SendMessage(e.method, e.argument);
            // A handler that switched state, or the animator or its object off, ends this playback.
            if (entries_ != entry || !isActiveAndEnabled()) return;
        }
    }
}

}  // namespace engine
