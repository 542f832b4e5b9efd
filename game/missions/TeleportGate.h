#pragma once

#include "platform/cameras/MotionBlur.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A one-shot teleport: the player who walks in is held still under a blurred camera that leaves the
// third-person view for the smooth-follow one; 2 s later the player stands at the destination and
// the blur clears, and 1 s after that the player stands upright, the view is back and what waits
// at the destination shows.
class TeleportGate : public engine::Behaviour {
  public:
    static void describe(engine::Describe<TeleportGate>& d);

    engine::Ref<engine::GameObject> Player;        // the player, default none
    engine::Ref<engine::GameObject> teleporttemp;  // shown while teleporting, default none
    engine::Ref<engine::GameObject> playercamera;  // the player camera, default none
    engine::Ref<engine::GameObject> Newposition;   // the destination, default none
    engine::Ref<engine::MotionBlur> mb;            // the player camera's blur, default none

    void OnTriggerEnter(engine::Collider& other) final;
    void Teleport();
    void DisbaleItem();
    void Delay();

  protected:
    // Just before the view changes over to smooth follow.
    virtual void beforeSmoothFollow() {}
    // What shows when the teleport is over.
    virtual engine::GameObject& revealed() const = 0;
};

}  // namespace game
