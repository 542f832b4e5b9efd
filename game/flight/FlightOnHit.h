#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
}

namespace game {

// An aircraft that hurts itself when it crashes into scenery of the listed tags; the airport never
// hurts, even when listed.
class FlightOnHit : public engine::Behaviour {
  public:
    static void describe(engine::Describe<FlightOnHit>& d);

    std::vector<std::string> Tag{"Scene"};                   // tags whose touch hurts, default "Scene"
    std::string AirportTag = "Airport";                      // tag that never hurts, default "Airport"
    int Damage = 100;                                        // damage per hurting touch, default 100
    std::vector<engine::Ref<engine::AudioClip>> SoundOnHit;  // one plays at random per hurting touch

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
