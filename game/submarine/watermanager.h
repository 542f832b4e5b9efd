#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Logs what the particles striking its object came from; nothing else.
class watermanager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<watermanager>& d);

    void OnParticleCollision(engine::GameObject& other) override;
};

}  // namespace game
