#pragma once

#include "game/forms/FormGate.h"
#include "platform/core/Ref.h"

namespace game {

// Gate the player opens on the way to the tornado: holds the player still, shows the next objective
// and hides the robot transform button. Its boxes are shown from the start.
class tornadoactive : public FormGate {
  public:
    static void describe(engine::Describe<tornadoactive>& d);

    engine::Ref<engine::GameObject> Boxes;                // shown at start, default none
    engine::Ref<engine::GameObject> robottransformbtn;    // hidden when opened, default none
    engine::Ref<engine::GameObject> NewObjective;         // shown when opened, default none
    engine::Ref<engine::GameObject> Torandotransformbtn;  // declared for content and never used

    void Start() override;

  protected:
    const char* reactsTo() const override;
    void open(engine::GameObject& entering) override;
};

}  // namespace game
