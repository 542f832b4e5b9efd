#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Vehicle;
}  // namespace engine

namespace game {

// A car's engine on its own looping audio source: the pitch climbs with the car's speed (forward or
// back) from idle to its top, the volume with it, easing towards each so a sudden stop winds down.
class EngineSound : public engine::Behaviour {
  public:
    static void describe(engine::Describe<EngineSound>& d);

    engine::Ref<engine::Vehicle> vehicle;  // the car it follows, default none
    float idlePitch = 0.6f;                // pitch standing still, default 0.6
    float topPitch = 2.0f;                 // pitch at the car's top speed and over, default 2
    float idleVolume = 0.5f;               // share of the source's own volume standing still, default 0.5
    float response = 6.0f;                 // how quickly it follows the speed, per second, default 6

    void Awake() override;
    void Update() override;

    // The pitch the engine heads for at this speed (km/h) and top speed.
    float pitchFor(float speedKmh, float topSpeedKmh) const;

  private:
    float shareOf(float speedKmh, float topSpeedKmh) const;

    engine::Ref<engine::AudioSource> source_;
    float fullVolume_ = 1.0f;
};

}  // namespace game
