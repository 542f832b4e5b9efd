#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Indicator;
class PlayerController1;

// Marks the player's aircraft: the flight camera follows the object that carries it, and hands the
// aircraft's cockpit cameras to that camera. When the aircraft is shot down the game is over.
class PlayerManager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<PlayerManager>& d);

    engine::Ref<PlayerController1> PlayerControl;  // the controls on this object
    engine::Ref<Indicator> Indicate;               // the sights on this object

    // "OnDead" from the aircraft's damage receiver as it dies.
    void OnDead(engine::GameObject* killer);

    void Awake() override;
    void Start() override;
};

}  // namespace game
