#pragma once

#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

// What both projectile classes share: a muzzle flash and shot sound when made, a flight step each
// physics step given by the class, and on the first collision an impact (trails left to fade, an
// impact burst, gone next frame); every collision reports a hit chosen by the struck object's tag
// and the player's form.
class ProjectileFlight : public engine::Behaviour {
  public:
    static void describe(engine::Describe<ProjectileFlight>& d);

    float speed = 0.0f;                          // units per second; 0 holds it still, default 0
    float accuracy = 100.0f;                     // percent, 100 flies true; the spread half-width after start
    engine::Ref<engine::Template> muzzlePrefab;  // flash made where it starts, default none
    engine::Ref<engine::Template> hitPrefab;     // burst made where it strikes, default none
    engine::Ref<engine::AudioClip> shotSFX;      // played on its own audio source when made, default none
    engine::Ref<engine::AudioClip> hitSFX;       // played on its own audio source on impact, default none
    std::vector<engine::Ref<engine::GameObject>> trails;  // child effects left behind to fade, default none

    engine::Vector3 offset;             // spread added to the forward direction, default none
    bool collided = false;              // the impact has been handled
    engine::Ref<engine::Rigidbody> rb;  // its own rigid body, found at start
    float step = 0.0f;                  // the frame time at start times 50

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  protected:
    ProjectileFlight() = default;

    // One physics step of flight on the own body.
    virtual void fly(engine::Rigidbody& body) = 0;
    // The line a hit on the jet writes.
    virtual const char* jetLine() const = 0;
    // A hit on the player's body in robot form, after its log line.
    virtual void robotHit(engine::GameObject& body) = 0;

  private:
    void impact(const engine::Collision& collision);
    void report(engine::GameObject& struck, engine::GameObject& body);
    engine::Routine DestroyParticle(float waitTime);
};

// The particle system that times an effect copy: on the copy, or on its first child when the copy
// has none; neither stops the caller with a MissingReference.
engine::ParticleSystem& EffectSystem(engine::GameObject& effect);

}  // namespace game
