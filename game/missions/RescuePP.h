#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The rescue point: when the player arrives its people walk to the boarding point while the flyable
// helicopter gives way to a boarding one; once more than three have reached the destination the
// flyable helicopter and its controls are back and the destination shows.
class RescuePP : public engine::Behaviour {
  public:
    static void describe(engine::Describe<RescuePP>& d);

    std::vector<engine::Ref<engine::GameObject>> ResPP;  // the people, each with an animator, default none
    engine::Ref<engine::GameObject> lokatobj;            // where the people walk, default none
    engine::Ref<engine::GameObject> HeliClone;           // the boarding helicopter, default none
    engine::Ref<engine::GameObject> HeliOrg;             // the flyable helicopter, default none
    engine::Ref<engine::GameObject> flycontrolls;        // the flight controls, default none
    engine::Ref<engine::GameObject> flar;                // flare marker, default none
    engine::Ref<engine::GameObject> Destination;         // shown when boarding is complete, default none
    engine::Ref<engine::GameObject> transformbtn;        // a transform button, default none

    bool istralate = false;  // the people are walking

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
};

}  // namespace game
