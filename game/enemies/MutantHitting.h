#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Template;
}

namespace game {

// A mutant that falls dead the first time the player runs into it.
class MutantHitting : public engine::Behaviour {
  public:
    static void describe(engine::Describe<MutantHitting>& d);

    engine::Ref<engine::Template> HitParticles;  // the hit effect, default none

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
