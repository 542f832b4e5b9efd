#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace game {

// A guide arrow that turns about the vertical axis to point at its target.
class ObjectiveArrow : public engine::Behaviour {
  public:
    static void describe(engine::Describe<ObjectiveArrow>& d);

    engine::Ref<engine::Transform> target;  // what it points at; none leaves it still, default none

    void LateUpdate() override;
};

}  // namespace game
