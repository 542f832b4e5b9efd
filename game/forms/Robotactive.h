#pragma once

#include "game/forms/FormGate.h"
#include "platform/core/Ref.h"

namespace game {

// Gate the tornado opens: holds the tornado still, frees the robot to move under physics again and
// shows the next objective, the footsteps and the teleport. Its boxes are hidden from the start.
class Robotactive : public FormGate {
  public:
    static void describe(engine::Describe<Robotactive>& d);

    engine::Ref<engine::GameObject> Boxes;                // hidden at start, default none
    engine::Ref<engine::GameObject> Teleporttrigger;      // shown when opened, default none
    engine::Ref<engine::GameObject> playerrobot;          // its rigid body made non-kinematic, default none
    engine::Ref<engine::GameObject> footstep;             // shown when opened, default none
    engine::Ref<engine::GameObject> NewObjective;         // shown when opened, default none
    engine::Ref<engine::GameObject> Torandotransformbtn;  // declared for content and never used

    void Start() override;

  protected:
    const char* reactsTo() const override;
    void open(engine::GameObject& entering) override;
};

}  // namespace game
