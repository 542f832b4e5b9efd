#pragma once

#include "game/missions/TeleportGate.h"
#include "platform/cameras/FollowCamera.h"

namespace game {

// The teleport gate that ends among the enemies; while it teleports the view follows targett.
class TrigerActive1 : public TeleportGate {
  public:
    static void describe(engine::Describe<TrigerActive1>& d);

    engine::Ref<engine::GameObject> Enemies;  // shown when the teleport is over, default none
    engine::Ref<engine::FollowCamera> sm;     // the player camera's smooth follow, default none
    engine::Ref<engine::GameObject> targett;  // what the view follows while teleporting, default none

  protected:
    void beforeSmoothFollow() override;
    engine::GameObject& revealed() const override;
};

}  // namespace game
