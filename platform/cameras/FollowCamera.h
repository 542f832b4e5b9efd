#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

// Keeps its object behind and above a target, turning with the target's heading and easing its
// height, then looks at the target. Moves after every frame update, so it sees the target's final
// position for the frame. Without a target it stays where it is.
class FollowCamera : public Behaviour {
  public:
    Ref<Transform> target;         // what to follow, default none
    float distance = 10.0f;        // behind the target, horizontal, world units, default 10
    float height = 5.0f;           // above the target, world units, default 5
    float heightDamping = 2.0f;    // how fast the height catches up, per second, default 2
    float rotationDamping = 3.0f;  // how fast the heading catches up, per second, default 3

    static void describe(Describe<FollowCamera>& d);

    void SetTarget(Transform* newTarget) { target = Ref<Transform>(newTarget); }
    void LateUpdate() override;
};

}  // namespace engine
