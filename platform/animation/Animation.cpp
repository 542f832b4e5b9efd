/*
 * Plays one clip at a time by moving a clock and, if the clip has a spin, turning the object.
 * Being enabled registers the player with the AnimationSystem, which then calls advance each
 * frame; being disabled or destroyed removes it. The state is an index into clips and a time,
 * where index -1 means stopped. Play and Stop only set these two, and the turning happens in
 * advance.
 */
#include "platform/animation/Animation.h"
#include "platform/core/Describe.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentList.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace engine {

void Animation::describe(Describe<Animation>& d) {
    d.field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("playOnEnable", &Animation::playOnEnable)
        .method("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
        .method("Stop", &Animation::Stop);
}

// The order number is drawn once, so the player registers with the same number each time it is
// enabled.
void Animation::Awake() { order_ = ComponentList<Animation>::nextOrder(); }

void Animation::OnEnable() {
    Engine::current().system<AnimationSystem>().add(*this);
    // The empty check keeps a player without clips from logging an error whenever it is enabled.
    if (playOnEnable && !clips.empty()) Play();
}

void Animation::OnDisable() { Engine::current().system<AnimationSystem>().remove(*this); }
void Animation::OnDestroy() { Engine::current().system<AnimationSystem>().remove(*this); }

const AnimationClipInfo* Animation::findClip(std::string_view clipName) const {
    for (const AnimationClipInfo& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

bool Animation::Play() {
    if (clips.empty()) {
        Debug::LogError("Animation on '" + objectPath() + "': Play: it has no clips");
        return false;
    }
    // An empty `clip` stands for the first entry of clips.
    return Play(clip.empty() ? clips.front().name : clip);
}

bool Animation::Play(const std::string& clipName) {
    const AnimationClipInfo* found = findClip(clipName);
    if (!found) {
        Debug::LogError("Animation on '" + objectPath() + "': Play: no clip '" + clipName + "'");
        return false;
    }
    // An index is stored instead of the pointer, because clips is a public vector and may
    // reallocate.
    playing_ = static_cast<int>(found - clips.data());
    time_ = 0.0f;
    return true;
}

void Animation::Stop() {
    playing_ = -1;
    time_ = 0.0f;
}

bool Animation::isPlaying() const {
    // The upper bound matters because clips can be shortened while one of them plays.
    return playing_ >= 0 && playing_ < static_cast<int>(clips.size()) && isActiveAndEnabled();
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return isPlaying() && playingClip() == clipName;
}

const std::string& Animation::playingClip() const {
    // Static, so the returned reference stays valid when nothing plays.
    static const std::string none;
    return playing_ >= 0 && playing_ < static_cast<int>(clips.size()) ? clips[playing_].name : none;
}

void Animation::advance(float dt) {
    if (!isPlaying() || dt <= 0.0f) return;
    const AnimationClipInfo c = clips[playing_];
    float played = dt;
    time_ += dt;
    // Frame times such as 0.02 s are not exact in binary; the end counts as reached within a hair.
    if (!c.loop && time_ + 1e-6f >= c.length) {
        // Only the part of the frame before the end turns the object: at 0.9 of a 1 second clip, a
        // step of 0.3 overshoots by 0.2, so 0.1 seconds of spin remain.
        played -= time_ - c.length;
        playing_ = -1;
        time_ = c.length;
    } else if (c.loop) {
        // Time wraps, 1.2 becoming 0.2 in a 1 second clip, while the spin below still gets the
        // whole step.
        time_ = Mathf::Repeat(time_, c.length);
    }
    // Multiplying on the right turns the object about its own axes; 90 degrees per second over 0.1
    // seconds adds 9 degrees.
    if (c.spin != Vector3::zero())
        transform().SetLocalRotation(transform().localRotation() * Quaternion::Euler(c.spin * played));
}

}  // namespace engine
