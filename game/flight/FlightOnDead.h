#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// Receives "OnDead", sent by a damage receiver to its own object as it dies, with the object that
// dealt the last damage (none when nobody is credited). It does nothing itself; what reacts to a
// death derives from it.
class FlightOnDead : public engine::Behaviour {
  public:
    static void describe(engine::Describe<FlightOnDead>& d);

    virtual void OnDead(engine::GameObject* killer);
};

}  // namespace game
