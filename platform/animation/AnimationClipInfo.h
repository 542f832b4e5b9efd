#pragma once

#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/math/Vector3.h"

namespace engine {

// One named clip of a clip player. A clip has no key frames; its optional spin turns the object while
// it plays (a rotor, a radar dish), so switching the player off is visible.
struct AnimationClipInfo {
    std::string name;     // unique in its player, default empty
    float length = 1.0f;  // seconds of one play, default 1
    bool loop = true;     // plays again at the end; else stops there, default true
    Vector3 spin;         // degrees per second about the object's own x, y, z while playing, default none
};

// Content form: a clip name (one second, looping, no spin), or {"name", "length", "loop", "spin"}.
template <>
struct FieldCodec<AnimationClipInfo> : PlainCopy<AnimationClipInfo> {
    static void read(const ContentNode& node, AnimationClipInfo& out, LoadContext& ctx);
};

}  // namespace engine
