/*
 * Turns the crocodile's shared attack flags into damage when the mouth's trigger meets a gangster,
 * clearing each flag on use so that one arming lands once.
 */
#include "game/enemies/Mouthattack.h"

#include "game/enemies/CrocodileHandler.h"
#include "game/enemies/carAi1.h"
#include "game/shared/Tags.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

constexpr float kBite = 10.0f;
constexpr float kRoundAttack = 20.0f;
constexpr float kMoveAttack = 15.0f;

}  // namespace

void Mouthattack::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag(Tags::Enemy)) {
        engine::Debug::Log("heeellloddd");
        if (CrocodileHandler::isbite) {
            engine::Debug::Log("Health Des");
            CrocodileHandler::isbite = false;
        }
    }
    if (!touched.CompareTag(Tags::Gangster)) return;
    engine::Debug::Log("heeellloddd");
    // The lookup waits until an attack is armed, so a touch with nothing armed never needs the
    // carAi1 component.
    const auto gangster = [&touched] { return engine::Ref<carAi1>(touched.GetComponent<carAi1>()); };
    if (CrocodileHandler::isbite) {
        // Lowers the field directly instead of calling ChangeHealth, so no death test runs here.
        gangster()->EnemyHealth -= kBite;
        engine::Debug::Log("Health Des");
        CrocodileHandler::isbite = false;
    }
    if (CrocodileHandler::isroundattack) {
        gangster()->EnemyHealth -= kRoundAttack;
        CrocodileHandler::isroundattack = false;
    }
    // With all three armed, one touch takes 45: 100 becomes 55.
    if (CrocodileHandler::ismoveattack) {
        gangster()->EnemyHealth -= kMoveAttack;
        CrocodileHandler::ismoveattack = false;
    }
}

}  // namespace game
