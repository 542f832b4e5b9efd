#include "game/forms/PowerUp.h"

#include "game/forms/ShootScript.h"
#include "game/shared/Tags.h"
#include "game/vehicles/CarScript1.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {
constexpr float kFullHealth = 100.0f;
}

// By the form flags: the car form takes nothing, and neither does the player mid-way from the robot
// to a vehicle, when no flag is set.
void PowerUp::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    engine::GameObject& body = other.gameObject();
    if (ShootScript::isrobo)
        engine::Ref<engine::ThirdPersonController>(body.GetComponent<engine::ThirdPersonController>())
            ->maxHealth = kFullHealth;
    if (ShootScript::isJetactive)
        engine::Ref<CarScript1>(body.GetComponent<CarScript1>())->PlayerHealth = kFullHealth;
}

}  // namespace game
