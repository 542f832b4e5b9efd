#pragma once

#include "game/forms/FormGate.h"
#include "platform/core/Ref.h"

namespace game {

// Gate the player opens: shows the boxes and the next objective.
class TransformBtnactive : public FormGate {
  public:
    static void describe(engine::Describe<TransformBtnactive>& d);

    engine::Ref<engine::GameObject> Boxes;         // shown when opened, default none
    engine::Ref<engine::GameObject> NewObjective;  // shown when opened, default none

  protected:
    const char* reactsTo() const override;
    void open(engine::GameObject& entering) override;
};

}  // namespace game
