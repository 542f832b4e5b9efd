/*
 * Turns the car's forward speed into pitch and volume for the audio source on the same object.
 * Awake keeps the source's starting volume as the full level and drops to idle; Update then moves
 * both values part of the way toward targets taken from the same speed share, so they rise and
 * fall together.
 */
#include "game/vehicles/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/vehicle/Vehicle.h"

namespace game {

namespace {
constexpr float kKmhPerMs = 3.6f;
}  // namespace

void EngineSound::describe(engine::Describe<EngineSound>& d) {
    d.field("vehicle", &EngineSound::vehicle)
        .field("idlePitch", &EngineSound::idlePitch)
        .field("topPitch", &EngineSound::topPitch)
        .field("idleVolume", &EngineSound::idleVolume)
        .field("response", &EngineSound::response);
}

void EngineSound::Awake() {
    source_ = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (source_) {
        // Read before the idle volume overwrites it, since Update scales from this level.
        fullVolume_ = source_->volume;
        source_->pitch = idlePitch;
        source_->volume = fullVolume_ * idleVolume;
    }
}

float EngineSound::shareOf(float speedKmh, float topSpeedKmh) const {
    // The floor of 1 km/h avoids dividing by zero, and the absolute value treats reversing like
    // driving: -50 of 100 gives 0.5.
    return engine::Mathf::Clamp01(std::fabs(speedKmh) / std::max(topSpeedKmh, 1.0f));
}

float EngineSound::pitchFor(float speedKmh, float topSpeedKmh) const {
    // With the default pitches, half the top speed aims at 1.3.
    return engine::Mathf::Lerp(idlePitch, topPitch, shareOf(speedKmh, topSpeedKmh));
}

void EngineSound::Update() {
    const engine::Vehicle& car = *vehicle;
    engine::AudioSource& source = *source_;
    const float speed = car.forwardSpeed() * kKmhPerMs;
    // Eased on real time: the engine winds down under a paused clock too rather than freezing mid-rev.
    const float ease = 1.0f - std::exp(-std::max(response, 0.0f) * engine::Time::unscaledDeltaTime());
    source.pitch += (pitchFor(speed, car.topSpeed) - source.pitch) * ease;
    const float volume = fullVolume_ * engine::Mathf::Lerp(idleVolume, 1.0f, shareOf(speed, car.topSpeed));
    source.volume += (volume - source.volume) * ease;
}

}  // namespace game
