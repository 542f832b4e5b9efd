#pragma once

#include "game/forms/FormGate.h"
#include "platform/core/Ref.h"

namespace game {

// Gate the player opens at the lab: holds the player still and shows the next objective and the
// planes. The lab area is hidden from the start.
class Caractive : public FormGate {
  public:
    static void describe(engine::Describe<Caractive>& d);

    engine::Ref<engine::GameObject> labarea;       // hidden at start, default none
    engine::Ref<engine::GameObject> planes;        // shown when opened, default none
    engine::Ref<engine::GameObject> NewObjective;  // shown when opened, default none

    void Start() override;

  protected:
    const char* reactsTo() const override;
    void open(engine::GameObject& entering) override;
};

}  // namespace game
