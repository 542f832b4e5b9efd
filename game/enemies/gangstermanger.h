#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A gangster's watch volume, a child of the gangster. While the player is inside, the bazooka is
// raised, the gangster faces the player and every gangster may fire: the alert flag is one for all.
class gangstermanger : public engine::Behaviour {
  public:
    static bool islookat;  // the player is inside a gangster's watch volume, default false

    static void describe(engine::Describe<gangstermanger>& d);

    engine::Ref<engine::GameObject> bazoka;        // the bazooka at rest, default none
    engine::Ref<engine::GameObject> bazoka1;       // the bazooka raised to fire, default none
    engine::Ref<engine::GameObject> targetobject;  // the player's object that entered last

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

  private:
    void raise(bool raised);
};

}  // namespace game
