#pragma once

#include <string>

#include "platform/core/Ref.h"

namespace engine {

class GameObject;

enum class AudioPlayKind { Play, OneShot, AtPoint };

// One sound started, as tests read it: what, from where, when.
struct AudioPlayRecord {
    std::string clip;                          // clip name, default empty
    std::string object;                        // path of the source's object, default empty
    Ref<GameObject> source;                    // the source's object while it lives, default none
    AudioPlayKind kind = AudioPlayKind::Play;  // how it was started, default Play
    float time = 0.0f;                         // scaled game time at the start, seconds, default 0
    float unscaledTime = 0.0f;                 // real time at the start, seconds, default 0
    float volume = 1.0f;                       // source volume times any one-shot scale, default 1
    float pitch = 1.0f;                        // source pitch at the start, default 1
};

}  // namespace engine
