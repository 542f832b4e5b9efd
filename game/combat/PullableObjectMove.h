#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The tornado's pull: every physics step each object of a pulled tag inside the tornado's trigger
// volume is drawn toward its centre, spun and carried by the tornado's attachment point (the first
// child of its first child).
class PullableObjectMove : public engine::Behaviour {
  public:
    static void describe(engine::Describe<PullableObjectMove>& d);

    float pullspeed = 0.0f;  // world units per second toward the centre, default 0

    void OnTriggerStay(engine::Collider& other) override;

    const engine::Ref<engine::GameObject>& lastPulled() const { return pullobj; }

  private:
    engine::Ref<engine::GameObject> pullobj;  // the last object pulled
};

}  // namespace game
