/*
 * Supplies the tag rows for a torpedo that keeps the sensor's empty after-hit hook, so a hit
 * doesn't end it and the sensor goes on casting in later frames.
 */
#include "game/enemies/TorpedoController1.h"

#include "game/forms/ShootScript.h"
#include "game/shared/Hits.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void TorpedoController1::describe(engine::Describe<TorpedoController1>& d) { d.inherit<TorpedoSensor>(); }

void TorpedoController1::report(engine::GameObject& hitObject) {
    reportFirstRows(hitObject);
    const bool player = hitObject.CompareTag(Tags::Player);
    if (hitObject.CompareTag(Tags::Enemy1)) Hits::ChangeHealth(HealthRoute::Enemy1, hitObject);
    if (player && !ShootScript::iscaractive) engine::Debug::Log("EHlo i amt the player robot");
    // Last of the rows, so the health changes above are already made if this object has no
    // animator to trigger.
    if (hitObject.CompareTag(Tags::Enemy))
        engine::Ref<engine::Animator>(hitObject.GetComponent<engine::Animator>())->SetTrigger("HitRecoil");
}

}  // namespace game
