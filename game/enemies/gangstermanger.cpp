/*
 * Turns the player's entry into and exit from a trigger volume into three effects: which of two
 * bazooka objects is shown, the animator's "isfire" flag, and a static alert flag shared by all
 * zones. Between the two events, the frame update turns the parent towards the stored player
 * object. Other tags are ignored.
 */
#include "game/enemies/gangstermanger.h"

#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

bool gangstermanger::islookat = false;

void gangstermanger::describe(engine::Describe<gangstermanger>& d) {
    d.field("bazoka", &gangstermanger::bazoka).field("bazoka1", &gangstermanger::bazoka1);
}

void gangstermanger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(Tags::Player)) return;
    // Kept after the player leaves; clearing the shared flag is what stops the turning.
    targetobject = &other.gameObject();
    bazoka->SetActive(false);
    bazoka1->SetActive(true);
    islookat = true;
    raise(true);
}

void gangstermanger::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(Tags::Player)) return;
    islookat = false;
    bazoka->SetActive(true);
    bazoka1->SetActive(false);
    raise(false);
}

void gangstermanger::raise(bool raised) {
    // The animator is searched for up the hierarchy, since this zone is a child of the gangster.
    engine::Ref<engine::Animator>(GetComponentInParent<engine::Animator>())->SetBool("isfire", raised);
}

void gangstermanger::Update() {
    // The flag is shared: a zone the player never entered has no one to face.
    if (!islookat || !targetobject) return;
    engine::Transform& gangster = *engine::Ref<engine::Transform>(transform().parent());
    gangster.LookAt(targetobject->transform().position());
}

}  // namespace game
