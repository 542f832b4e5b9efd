#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace game {

// A camera that circles slowly about its target while always looking at it.
class CameraRotate : public engine::Behaviour {
  public:
    static void describe(engine::Describe<CameraRotate>& d);

    engine::Ref<engine::Transform> target;  // what it circles and looks at, default none

    void Update() override;
};

}  // namespace game
