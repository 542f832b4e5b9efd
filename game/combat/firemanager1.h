#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace engine {
class GameObject;
}

namespace game {

// An enemy turret: it turns toward the player's car or jet within 49 units and then fires a torpedo
// from every spawn point each 2 s, until the player is back in robot form (driving out of range
// does not stop it).
class firemanager1 : public engine::Behaviour {
  public:
    static void describe(engine::Describe<firemanager1>& d);

    std::vector<engine::Ref<engine::Transform>> torpedoSpawns2;  // one torpedo each per volley, default none
    engine::Ref<engine::Template> torpedoPrefab1;                // the torpedo, default none
    engine::Ref<engine::GameObject> dragon;                      // the player's car, default none
    engine::Ref<engine::GameObject> jet;                         // the player's jet, default none

    bool isfire = true;      // not firing
    float Distance = 0.0f;   // to the car, this frame
    float Distance1 = 0.0f;  // to the jet, this frame
    bool isonce = false;     // the stay line was written

    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void fire();
    void ffire();
    void delayforanim();

  private:
    void startFiring();
};

}  // namespace game
