#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// What the mission controllers of levels 1 to 3 share: they sit on a box trigger volume with a
// marker as first child, hide the transform buttons at the start, and the first time the player
// walks in they show the objective panel, switch the volume off and hide the marker.
class LevelMission : public engine::Behaviour {
  public:
    static void describe(engine::Describe<LevelMission>& d);

    std::vector<engine::Ref<engine::GameObject>> transformbtn;  // the four transform buttons, default none
    engine::Ref<engine::GameObject> ObjectiveText;              // objective panel, default none
    engine::Ref<engine::Animator> dooranim;                     // door opened from a panel, default none

    void OnTriggerEnter(engine::Collider& other) final;

  protected:
    void hideTransformButtons();
    // Shown before the objective panel when the player walks in.
    virtual void showOnEntry() {}
    // The win of a level judged here: "LevelRequested" moves up to this level, the complete panel shows.
    static void winLevel(const engine::Ref<engine::GameObject>& levelcomplete);
};

}  // namespace game
