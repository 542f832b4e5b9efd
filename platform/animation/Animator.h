#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;

// A parameter's current value, as tests and the renderer read it.
struct AnimatorParameterValue {
    std::string name;                                          // default empty
    AnimatorParameterType type = AnimatorParameterType::Bool;  // default Bool
    float floatValue = 0.0f;                                   // a Float's value, default 0
    int intValue = 0;                                          // an Int's value, default 0
    bool boolValue = false;  // a Bool's value, or a Trigger being set, default false
};

// Plays a state machine from named parameters. Each frame, after the game's late update, it takes at
// most one transition (triggers it tests are used up), then advances the current state on scaled
// time and calls the animation events that playback passed.
//
// Parameters come from the controller. An animator whose controller declares none takes any name on
// first use, so behaviours built in code can use one bare; otherwise an undeclared name is an error.
// Switching the component off freezes it where it is; deactivating its object rewinds it to the
// entry state, so a shown-again object plays from the start. Parameters keep their values.
//
// States with poses move objects below the animator: each frame it sets their local rotation and
// position from where they rested when it first moved them, so the posed objects are its own. A
// transition with a duration blends the poses from the state it left.
class Animator : public Behaviour {
  public:
    AnimatorController controller;  // states, transitions and parameters, default none
    float speed = 1.0f;             // playback rate of every state, default 1
    bool useUnscaledTime = false;   // advance on real time (menus while the game is paused), default false
    // Whose behaviours its events call, for a model animated below the object that acts; default
    // none: its own object.
    Ref<GameObject> eventReceiver;

    static void describe(Describe<Animator>& d);

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    // A trigger stays set until a transition that tests it is taken, or until it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // The same, callable by name (messages, animation events, UI bindings) with a text argument.
    void SetTriggerNamed(const std::string& name) { SetTrigger(name); }
    void ResetTriggerNamed(const std::string& name) { ResetTrigger(name); }
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    const std::vector<AnimatorParameterValue>& parameters() const;

    // Starts the named state from the given normalised time (default its start), even if it is
    // playing already. An unknown name is an error and changes nothing.
    void Play(const std::string& state) { Play(state, 0.0f); }
    void Play(const std::string& state, float normalizedTime);

    // The state playing, or empty without states.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const;
    // Plays of the current state so far: 0.5 is half-way through the first, 2.25 a quarter into the
    // third for a looping state; a state that does not loop goes past 1 while it holds its end.
    float normalizedTime() const { return static_cast<float>(normalizedTime_); }
    float currentStateLength() const;

    // One frame of playback by dt seconds (the animation system calls this).
    void advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    AnimatorParameterValue* slot(std::string_view name, AnimatorParameterType type, const char* use);
    const AnimatorParameterValue* find(std::string_view name) const;
    const AnimatorParameterValue* readable(std::string_view name, AnimatorParameterType type) const;
    // Takes up a controller given since the last call: parameters from its defaults, entry state.
    void bindController();
    void bindController() const { const_cast<Animator*>(this)->bindController(); }
    void enter(int state, float normalizedTime);
    bool holds(const AnimatorCondition& condition) const;
    bool takeTransition();
    void fireEvents(double from, double to, bool includeStart);
    void reportOnce(const std::string& key, const std::string& text) const;
    // Plays of the state per second now: its length, speeds and speed parameter.
    double rate(int state) const;
    void bindPoseTargets();
    void applyPoses();
    void addPoses(int state, double time, float weight);

    // An object some state poses, and where it rests.
    struct PoseTarget {
        std::string path;
        Ref<Transform> transform;
        Quaternion restRotation;
        Vector3 restPosition;
        bool looked = false;  // its path was looked up (found or reported)
    };
    struct PoseOffset {
        Vector3 rotation;
        Vector3 position;
    };
    std::vector<PoseTarget> poseTargets_;
    std::vector<std::vector<int>> poseSlots_;  // by state, then pose: index into poseTargets_
    std::vector<PoseOffset> offsets_;          // this frame's blend, by pose target
    int fadeFrom_ = -1;                        // state whose poses fade out, or -1
    double fadeFromTime_ = 0.0;
    float fadeLength_ = 0.0f;
    float fadeElapsed_ = 0.0f;

    std::vector<AnimatorParameterValue> values_;
    const void* boundController_ = nullptr;
    bool bound_ = false;
    mutable std::vector<std::string> reported_;
    int state_ = -1;
    double normalizedTime_ = 0.0;  // double: long loops keep their precision
    bool freshState_ = true;       // events at the entry time still to come
    uint64_t entries_ = 0;         // counts state entries, so an event can tell it caused one
    bool rewind_ = false;
    uint64_t order_ = 0;
};

}  // namespace engine
