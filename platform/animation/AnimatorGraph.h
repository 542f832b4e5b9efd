#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/MessageArg.h"
#include "platform/math/Vector3.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

template <>
struct EnumTable<AnimatorParameterType> {
    static constexpr const char* name = "parameter type";
    static constexpr std::pair<const char*, AnimatorParameterType> entries[] = {
        {"Float", AnimatorParameterType::Float},
        {"Int", AnimatorParameterType::Int},
        {"Bool", AnimatorParameterType::Bool},
        {"Trigger", AnimatorParameterType::Trigger}};
};

// A named value the game sets and transitions test.
struct AnimatorParameter {
    std::string name;                                          // exact, case-sensitive, default empty
    AnimatorParameterType type = AnimatorParameterType::Bool;  // default Bool
    float defaultFloat = 0.0f;                                 // start value of a Float, default 0
    int defaultInt = 0;                                        // start value of an Int, default 0
    bool defaultBool = false;                                  // start value of a Bool, default false
};

// If: a Bool is true or a Trigger is set; IfNot: a Bool is false; the rest compare Float and Int
// values with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;                                   // parameter name, default empty
    AnimatorConditionMode mode = AnimatorConditionMode::If;  // default If
    float threshold = 0.0f;                                  // compared value (Float, Int), default 0
};

// A call of a method by name on the behaviours of the animator's object when playback passes a
// point of a state.
struct AnimationEvent {
    float time = 0.0f;    // normalised time in the state, 0..1, default 0
    std::string method;   // method a behaviour of the object describes, default empty
    MessageArg argument;  // optional argument (int, float, bool or text), default none
};

// How a state moves one object below the animator: held turned and shifted from where it rests, and
// swung to and fro about that, peaking forward at `phase` of each cycle. Models are built of
// primitives, so a walk is limbs swinging on their pivots rather than key frames.
struct AnimatorPose {
    std::string target;   // object path below the animator's object ("HipL", "Arms/ArmL"), default empty
    Vector3 rotation;     // held turn from the rest pose, degrees about the object's own axes, default none
    Vector3 swing;        // peak turn to and fro about the held one, degrees, default none
    Vector3 position;     // held shift from the rest position, local metres, default none
    Vector3 bob;          // peak shift to and fro about the held one, local metres, default none
    float phase = 0.0f;   // fraction of a cycle at which the swing peaks forward, default 0
    float cycles = 1.0f;  // swings per play of the state, default 1
};

struct AnimatorState {
    std::string name;                    // unique in the graph, default empty
    float length = 1.0f;                 // seconds of one play of the clip at speed 1, default 1
    bool loop = true;                    // starts over at the end; else holds the last pose, default true
    float speed = 1.0f;                  // rate multiplier of this state, default 1
    std::vector<AnimationEvent> events;  // in any order, default none
    std::string speedParameter;          // Float parameter the rate is also multiplied by, default none
    std::vector<AnimatorPose> poses;     // objects this state moves, default none
};

struct AnimatorTransition {
    static constexpr const char* kAnyState = "Any";

    std::string from;                           // a state name, or "Any" for every state, default empty
    std::string to;                             // a state name, default empty
    std::vector<AnimatorCondition> conditions;  // all must hold, default none
    std::optional<float>
        exitTime;  // also needs the state's normalised time to reach it (1: the clip ended), default none
    bool toSelf = false;    // an "Any" transition may restart the state it leads to, default false
    float duration = 0.0f;  // seconds over which the poses blend from the old state to the new, default 0
};

// States, transitions and parameters as content or code gives them; AnimatorController checks and
// resolves them.
struct AnimatorGraph {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string entry;  // state played first, default the first state

    // Every problem, each naming its place ("transitions[2].to: no state 'Run'"); empty when sound.
    std::vector<std::string> problems() const;
    const AnimatorParameter* findParameter(std::string_view name) const;
    int findState(std::string_view name) const;  // -1 when there is none
};

}  // namespace engine
