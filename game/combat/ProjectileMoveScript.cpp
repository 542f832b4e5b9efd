/*
 * Chases the player by position: the target is looked up afresh in every physics step, so a moving
 * player is followed.
 */
#include "game/combat/ProjectileMoveScript.h"

#include "game/shared/Tags.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

constexpr float kRobotDamage = 5.0f;

}  // namespace

void ProjectileMoveScript::describe(engine::Describe<ProjectileMoveScript>& d) {
    d.inherit<ProjectileFlight>();
}

void ProjectileMoveScript::fly(engine::Rigidbody& body) {
    engine::GameObject* player = engine::GameObject::FindWithTag(Tags::Player);
    if (!player) {
        engine::Debug::Log("Yes i am here");
        engine::Object::Destroy(&gameObject());
        return;
    }
    engine::Debug::Log("Yes i am here player hit");
    // MoveTowards does not overshoot: with a step of 1, a target 0.4 units away is reached
    // exactly. The value of speed does not affect the pace here; it only has to be non-zero for
    // fly to be called.
    body.MovePosition(
        engine::Vector3::MoveTowards(transform().position(), player->transform().position(), step));
}

void ProjectileMoveScript::robotHit(engine::GameObject& body) {
    engine::Ref<engine::ThirdPersonController>(body.GetComponent<engine::ThirdPersonController>())
        ->TakeDamage(kRobotDamage);
}

}  // namespace game
