#include "game/vehicles/EngineSound.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehicle/Vehicle.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vector3;

// A car floating free (no ground, no gravity) so its speed is whatever the test gives it, with its
// engine on a child object as the level's cars have it.
class EngineSoundTest : public testing_support::GameTest {
  protected:
    EngineSoundTest() {
        engine::GameObject& car = make("Car");
        car.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        body = &car.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        vehicle = &car.AddComponent<engine::Vehicle>();
        vehicle->topSpeed = 100.0f;
        engine::GameObject& motor = make("Engine", &car.transform());
        source = &motor.AddComponent<engine::AudioSource>();
        source->clip = clip.get();
        source->loop = true;
        source->volume = 0.8f;
        sound = &motor.AddComponent<game::EngineSound>();
        sound->vehicle = vehicle;
    }

    // The engine's pitch and volume once it has settled at this speed.
    std::pair<float, float> settledAt(float kmh) {
        for (int i = 0; i < 100; ++i) {
            body->SetVelocity(Vector3::forward() * (kmh / 3.6f));
            step(0.02);
        }
        return {source->pitch, source->volume};
    }

    std::unique_ptr<engine::AudioClip> clip = std::make_unique<engine::AudioClip>("Engine");
    engine::Rigidbody* body = nullptr;
    engine::Vehicle* vehicle = nullptr;
    engine::AudioSource* source = nullptr;
    game::EngineSound* sound = nullptr;
};

TEST_F(EngineSoundTest, PitchAndVolumeClimbWithSpeedFromIdleToTheTop) {
    struct Case {
        float kmh;
        float pitch;
        float volume;
    };
    // Idle 0.6 to top 2 over 0..100 km/h; volume from half the source's 0.8 to all of it.
    const Case cases[] = {{0, 0.6f, 0.4f},   {25, 0.95f, 0.5f}, {50, 1.3f, 0.6f},
                          {100, 2.0f, 0.8f}, {160, 2.0f, 0.8f}, {-50, 1.3f, 0.6f}};
    float last = 0.0f;
    for (const Case& c : cases) {
        const auto [pitch, volume] = settledAt(c.kmh);
        EXPECT_NEAR(pitch, c.pitch, 0.01f) << c.kmh << " km/h";
        EXPECT_NEAR(volume, c.volume, 0.01f) << c.kmh << " km/h";
        if (c.kmh > 0.0f && c.kmh <= 100.0f) {
            EXPECT_GT(pitch, last) << "higher at " << c.kmh << " km/h";
        }
        last = pitch;
    }
    // What the mixer is handed is that pitch.
    source->Play();
    step(0.02);
    bool found = false;
    for (const engine::AudioVoice& v : engine().system<engine::AudioSystem>().voices())
        if (v.clip == clip.get()) {
            found = true;
            EXPECT_FLOAT_EQ(v.pitch, source->pitch);
        }
    EXPECT_TRUE(found);
}

TEST_F(EngineSoundTest, ASuddenStopWindsTheEngineDownRatherThanCuttingIt) {
    settledAt(100.0f);
    body->SetVelocity(Vector3::zero());
    step(0.02);
    EXPECT_GT(source->pitch, 1.8f) << "one frame later it is still near the top";
    runFor(0.25);
    EXPECT_GT(source->pitch, 0.6f);
    EXPECT_LT(source->pitch, 1.2f) << "a quarter second later it has mostly wound down";
}

TEST_F(EngineSoundTest, WithoutItsCarItStopsWithOneErrorAndLeavesThePitch) {
    sound->vehicle.reset();
    const float before = source->pitch;
    step(0.02);
    EXPECT_EQ(errorLines().size(), 1u);
    EXPECT_EQ(source->pitch, before);
}

}  // namespace
