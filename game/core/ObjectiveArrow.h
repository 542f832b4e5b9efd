#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {
class GameObject;
}

namespace game {

// A guide arrow that hovers over the player's current body and turns about the vertical axis to point
// at the next goal: the target it was given, else the nearest live minimap marker of the first goal
// that still has one. A goal's marker goes out when the goal is done (a gate removes itself, a target
// dies), so the arrow moves on to the next goal without being told.
class ObjectiveArrow : public engine::Behaviour {
  public:
    static void describe(engine::Describe<ObjectiveArrow>& d);

    engine::Ref<engine::Transform> target;               // pointed at first, whatever the goals; default none
    std::vector<engine::Ref<engine::GameObject>> goals;  // the level's goals in mission order, default none
    std::vector<engine::Ref<engine::GameObject>>
        riders;           // the player's bodies, one active at a time, default none
    float height = 4.0f;  // metres above the rider's origin, default 4
    engine::Ref<engine::GameObject>
        pointer;  // the visible arrow, hidden with nothing to point at, default none

    void LateUpdate() override;

  private:
    const engine::Transform* aim() const;
    void ride();
};

}  // namespace game
