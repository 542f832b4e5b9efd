#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Health pickup for the player's current form; it stays and acts again on every entry.
class PowerUp : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
