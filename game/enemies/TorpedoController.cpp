/*
 * Fills in the shared sensor's two hooks for a torpedo that ends on impact: the first routes
 * health changes by the struck object's tag and the player's current form, and the second, called
 * after the sensor's own damage call, spawns the explosion and destroys the torpedo.
 */
#include "game/enemies/TorpedoController.h"

#include "game/forms/ShootScript.h"
#include "game/shared/Hits.h"
#include "game/shared/Tags.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"

namespace game {

void TorpedoController::describe(engine::Describe<TorpedoController>& d) {
    d.inherit<TorpedoSensor>().field("explosionPrefab", &TorpedoController::explosionPrefab);
}

void TorpedoController::report(engine::GameObject& hitObject) {
    reportFirstRows(hitObject);
    const bool player = hitObject.CompareTag(Tags::Player);
    if (player && ShootScript::isrobo) engine::Debug::Log("EHlo i amt the player robot");
    if (player && ShootScript::isJetactive) {
        engine::Debug::Log("EHlo i amt the player robot");
        Hits::ChangeHealth(HealthRoute::PlayerJet, hitObject);
    }
    if (hitObject.CompareTag(Tags::Enemy1)) Hits::ChangeHealth(HealthRoute::Enemy1, hitObject);
}

// Without an explosion it still goes: a torpedo that stayed would meet the same thing every frame.
void TorpedoController::afterHit(const engine::RaycastHit& hit) {
    // The explosion takes the hit point but no rotation, so it stands the same way on a wall as on
    // the ground.
    if (explosionPrefab)
        engine::Object::Instantiate(*explosionPrefab, hit.point, engine::Quaternion::identity());
    engine::Object::Destroy(&gameObject());
}

}  // namespace game
