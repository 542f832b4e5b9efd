/*
 * Aims at the car or jet and runs volleys on two repeating timers. Update measures both distances,
 * turns the turret, and starts or cancels the timers; isfire is true while they are idle, which
 * keeps them from being started twice. On each cycle ffire pulses the animation and fire launches
 * the torpedoes.
 */
#include "game/combat/firemanager1.h"

#include "game/forms/ShootScript.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

constexpr float kRange = 49.0f;
constexpr float kVolleyEvery = 2.0f;

}  // namespace

void firemanager1::describe(engine::Describe<firemanager1>& d) {
    d.field("torpedoSpawns2", &firemanager1::torpedoSpawns2)
        .field("torpedoPrefab1", &firemanager1::torpedoPrefab1)
        .field("dragon", &firemanager1::dragon)
        .field("jet", &firemanager1::jet)
        .method("fire", &firemanager1::fire)
        .method("ffire", &firemanager1::ffire)
        .method("delayforanim", &firemanager1::delayforanim);
}

void firemanager1::Update() {
    // Both references are followed every frame, before the form is checked, so both must be
    // assigned even while only one form is in use.
    Distance = engine::Vector3::Distance(dragon->transform().position(), transform().position());
    Distance1 = engine::Vector3::Distance(jet->transform().position(), transform().position());
    if (ShootScript::iscaractive && Distance <= kRange) {
        transform().LookAt(dragon->transform());
        if (isfire) startFiring();
    }
    if (ShootScript::isJetactive && Distance1 <= kRange) transform().LookAt(jet->transform());
    // Runs once per return to robot form: setting isfire back to true skips this block on later
    // frames and lets a later approach start the timers again.
    if (ShootScript::isrobo && !isfire) {
        CancelInvoke("fire");
        CancelInvoke("ffire");
        isfire = true;
    }
    if (ShootScript::isJetactive && isfire && Distance1 <= kRange) startFiring();
}

void firemanager1::startFiring() {
    engine::Debug::Log("pir say heloo");
    isfire = false;
    // The animation leads the torpedoes by 0.7 s: ffire runs at 0.3, 2.3 and 4.3 s, fire at 1.0,
    // 3.0 and 5.0 s.
    InvokeRepeating("ffire", 0.3f, kVolleyEvery);
    InvokeRepeating("fire", 1.0f, kVolleyEvery);
}

void firemanager1::ffire() {
    // The animator's "isfire" is separate from the member of that name and has the opposite sense:
    // true here means a shot is playing. It is held for 0.05 s, then delayforanim lowers it.
    engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetBool("isfire", true);
    Invoke("delayforanim", 0.05f);
}

void firemanager1::delayforanim() {
    engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetBool("isfire", false);
}

void firemanager1::fire() {
    for (const engine::Ref<engine::Transform>& spawn : torpedoSpawns2)
        engine::Object::Instantiate(*torpedoPrefab1, spawn->position(), spawn->rotation());
}

void firemanager1::OnTriggerStay(engine::Collider&) {
    // isonce keeps this callback, which repeats while a collider stays, from logging more than
    // once.
    if ((ShootScript::iscaractive || ShootScript::isJetactive) && !isonce) {
        engine::Debug::Log("hellooosssqqqqq");
        isonce = true;
    }
}

void firemanager1::OnTriggerExit(engine::Collider&) {
    if (!gameObject().CompareTag(Tags::Weapon)) return;
    engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetBool("isfire", false);
    engine::Debug::Log("hellooosss");
}

}  // namespace game
