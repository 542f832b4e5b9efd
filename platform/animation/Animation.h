#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClipInfo.h"
#include "platform/core/Behaviour.h"

namespace engine {

// A simple clip player: plays one named clip at a time on scaled time. Switched off it plays nothing
// and holds where it was; switched on again it starts its clip over when playOnEnable is set,
// else it goes on from there.
class Animation : public Behaviour {
  public:
    std::vector<AnimationClipInfo> clips;  // the clips it can play, default none
    std::string clip;                      // the clip Play() plays, default the first of clips
    bool playOnEnable = true;              // plays `clip` whenever it is switched on, default true

    static void describe(Describe<Animation>& d);

    // Plays the default clip from its start; false (and an error) when there is none.
    bool Play();
    // Plays the named clip from its start; false (and an error) when there is none of that name.
    bool Play(const std::string& clipName);
    void Stop();
    // A clip is playing and the player is on.
    bool isPlaying() const;
    bool IsPlaying(std::string_view clipName) const;
    const std::string& playingClip() const;  // empty when none
    float time() const { return time_; }     // seconds into the playing clip

    // One frame of playback by dt seconds (the animation system calls this).
    void advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    const AnimationClipInfo* findClip(std::string_view clipName) const;

    int playing_ = -1;  // index into clips
    float time_ = 0.0f;
    uint64_t order_ = 0;
};

}  // namespace engine
