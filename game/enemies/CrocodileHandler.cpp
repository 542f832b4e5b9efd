/*
 * Turns the joystick and the on-screen buttons into animator flags, a stick speed and armed
 * attacks. Update picks walk or run each frame, while each attack button sets a static flag,
 * starts its animation and schedules a callback 0.8 seconds later. That callback ends the
 * animation and its effects but leaves the static flag set for the mouth to use.
 */
#include "game/enemies/CrocodileHandler.h"

#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TouchJoystick.h"

namespace game {

bool CrocodileHandler::isbite = false;
bool CrocodileHandler::isroundattack = false;
bool CrocodileHandler::ismoveattack = false;

namespace {

constexpr float kRunFrom = 0.7f;     // stick pushed this far forward runs
constexpr float kRunSpeed = 20.0f;   // world units per second
constexpr float kWalkSpeed = 10.0f;  // world units per second
constexpr float kAttackLength = 0.8f;

}  // namespace

void CrocodileHandler::describe(engine::Describe<CrocodileHandler>& d) {
    d.field("animm", &CrocodileHandler::animm)
        .field("particl", &CrocodileHandler::particl)
        .field("particl1", &CrocodileHandler::particl1)
        .field("particl2", &CrocodileHandler::particl2)
        .field("Joy", &CrocodileHandler::Joy);
    // The three delayfor names are also the strings given to Invoke below, so the spellings have
    // to stay the same in both places.
    d.method("onwalkbtndown", &CrocodileHandler::onwalkbtndown)
        .method("onwalkbtnUp", &CrocodileHandler::onwalkbtnUp)
        .method("onattackbtclick", &CrocodileHandler::onattackbtclick)
        .method("onRoundbtclick", &CrocodileHandler::onRoundbtclick)
        .method("onMattackbtclick", &CrocodileHandler::onMattackbtclick)
        .method("delayforattackanim", &CrocodileHandler::delayforattackanim)
        .method("delayforattackanim1", &CrocodileHandler::delayforattackanim1)
        .method("delayforMattackanim", &CrocodileHandler::delayforMattackanim);
}

void CrocodileHandler::Update() {
    engine::TouchJoystick& stick = *Joy;
    engine::Animator& animator = *animm;
    // The limit is inclusive: 0.7 runs at 20, 0.69 walks at 10, and a stick pulled back counts as
    // walking too.
    if (stick.vertical() >= kRunFrom) {
        animator.SetBool("IsRun", true);
        animator.SetBool("Iswalk", false);
        stick.speed = kRunSpeed;
        engine::Debug::Log("hhdd");
    } else {
        stick.speed = kWalkSpeed;
        animator.SetBool("Iswalk", true);
        animator.SetBool("IsRun", false);
    }
    // Comes last so that it overrides the choice above: with the walk button up both flags end the
    // frame false, though the stick's speed stays set.
    if (!isdown) {
        animator.SetBool("Iswalk", false);
        animator.SetBool("IsRun", false);
    }
}

void CrocodileHandler::onwalkbtndown() { isdown = true; }

void CrocodileHandler::onwalkbtnUp() { isdown = false; }

void CrocodileHandler::onattackbtclick() {
    // This button arms the move attack, while onMattackbtclick arms the bite; go by the flags, not
    // the method names.
    ismoveattack = true;
    animm->SetBool("isattack", true);
    particl1->SetActive(true);
    particl2->SetActive(true);
    Invoke("delayforattackanim", kAttackLength);
}

void CrocodileHandler::delayforattackanim() {
    animm->SetBool("isattack", false);
    particl1->SetActive(false);
    particl2->SetActive(false);
}

void CrocodileHandler::onRoundbtclick() {
    isroundattack = true;
    animm->SetBool("RdAttack", true);
    particl->SetActive(true);
    Invoke("delayforattackanim1", kAttackLength);
}

void CrocodileHandler::delayforattackanim1() {
    animm->SetBool("RdAttack", false);
    particl->SetActive(false);
}

// The one attack without effect objects, so its callback has just the animation to end.
void CrocodileHandler::onMattackbtclick() {
    engine::Debug::Log("Hellloooss");
    animm->SetBool("Mattack", true);
    isbite = true;
    Invoke("delayforMattackanim", kAttackLength);
}

void CrocodileHandler::delayforMattackanim() { animm->SetBool("Mattack", false); }

}  // namespace game
