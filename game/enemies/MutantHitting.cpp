/*
 * Answers a collision with the player by making a hit effect, playing the death animation and
 * scheduling the mutant's own removal.
 */
#include "game/enemies/MutantHitting.h"

#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace game {

namespace {

constexpr float kBodyStays = 4.0f;

}  // namespace

void MutantHitting::describe(engine::Describe<MutantHitting>& d) {
    d.field("HitParticles", &MutantHitting::HitParticles);
}

void MutantHitting::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider->CompareTag(Tags::Player)) return;
    // The effect is a separate object with its own lifetime, so it does not depend on how long the
    // body stays. Without a particle system on its root, no removal is scheduled for it.
    engine::GameObject& effect =
        engine::Object::Instantiate(*HitParticles, transform().position(), engine::Quaternion::identity());
    // An effect goes once its particles have played.
    if (auto* particles = effect.GetComponent<engine::ParticleSystem>())
        engine::Object::Destroy(&effect, particles->main.duration);
    engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->Play("Death");
    // The delay leaves the body in place for 4 s so that the death animation can be seen.
    engine::Object::Destroy(&gameObject(), kBodyStays);
    engine::Debug::Log("Hitted with Sword");
}

}  // namespace game
