#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The consent panel of the first run: shown with time stopped until the player accepts it.
class MainscreenManager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<MainscreenManager>& d);

    engine::Ref<engine::GameObject> Panel;  // the consent panel, default none
    bool isGdprConsentGiven = false;        // declared, never used

    void Start() override;
    void Iaccept();
    void NotNowbtn();
};

}  // namespace game
