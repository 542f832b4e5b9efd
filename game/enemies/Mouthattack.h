#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The crocodile's mouth: touching a gangster it delivers every armed attack at once; touching an
// enemy robot it only uses up an armed bite. A bite never kills by itself: the gangster's death test
// runs on its next hit.
class Mouthattack : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
