#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The label of the points summed over all submarine runs, written into its own object's text.
class PointsManager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<PointsManager>&) {}

    void Start() override;
};

}  // namespace game
