#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// A box ("Pullable") or pillar ("PullPillar") the tornado can take: each time the tornado's volume
// reaches it, it counts toward the mission and goes 10 s later.
class pull_obj : public engine::Behaviour {
  public:
    static int count;     // pillars ("PullPillar") destroyed by the tornado
    static int countbox;  // boxes ("Pullable") destroyed by the tornado

    static void describe(engine::Describe<pull_obj>& d);

    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine Death();
};

}  // namespace game
