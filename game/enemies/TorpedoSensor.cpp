/*
 * Finds hits by casting a ray from last frame's position, as long as the distance moved since.
 * What it strikes passes through three steps in order: the subclass's tag rows, the damage call,
 * then the subclass's after-hit hook. Enabling stores the first position and each cast ends by
 * storing the new one, so one ray starts where the last frame ended.
 */
#include "game/enemies/TorpedoSensor.h"

#include "game/forms/ShootScript.h"
#include "game/shared/Hits.h"
#include "game/shared/Tags.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace game {

void TorpedoSensor::describe(engine::Describe<TorpedoSensor>& d) {
    d.field("damageValue", &TorpedoSensor::damageValue)
        .method("DoRaycast", &TorpedoSensor::DoRaycast)
        .method("Healthmang", &TorpedoSensor::Healthmang);
}

// Without this, a torpedo enabled again elsewhere would measure its first ray from wherever it was
// before.
void TorpedoSensor::OnEnable() { previousPosition = transform().position(); }

void TorpedoSensor::Update() { DoRaycast(); }

void TorpedoSensor::DoRaycast() {
    const engine::Vector3 position = transform().position();
    const float travelled = engine::Vector3::Distance(position, previousPosition);
    engine::RaycastHit hit;
    // The ray follows the facing, so the motion has to follow the nose for it to cover the path:
    // flying from z 10 to z 14 while facing +z casts 4 units from z 10.
    if (engine::Physics::Raycast(previousPosition, transform().forward(), hit, travelled)) {
        engine::GameObject& hitObject = hit.transform->gameObject();
        // A tagged object without the receiver its row calls costs one error line, not the hit: the
        // torpedo still does its damage and ends, instead of meeting the same object every frame.
        engine::callGuarded(*this, "DoRaycast", [&] { report(hitObject); });
        Hits::DoDamage(hitObject, damageValue, hit.point, hit.normal, true);
        afterHit(hit);
    }
    // Stored on a hit and on a miss alike, or the next ray would cover this stretch again.
    previousPosition = transform().position();
}

void TorpedoSensor::Healthmang() { engine::Debug::Log("HitsPlayer"); }

void TorpedoSensor::reportFirstRows(engine::GameObject& hitObject) {
    if (hitObject.CompareTag(Tags::EnemyCars)) Hits::ChangeHealth(HealthRoute::EnemyCars, hitObject);
    if (hitObject.CompareTag(Tags::EnemyCars12)) Hits::ChangeHealth(HealthRoute::EnemyCars12, hitObject);
    if (hitObject.CompareTag(Tags::helicopter)) Hits::ChangeHealth(HealthRoute::helicopter, hitObject);
    if (hitObject.CompareTag(Tags::Gangster)) {
        Hits::ChangeHealth(HealthRoute::Gangster, hitObject);
        engine::Debug::Log("HitsEnemy");
    }
    const bool player = hitObject.CompareTag(Tags::Player);
    if (player && ShootScript::iscaractive) {
        engine::Debug::Log("EHlo i amt the player car");
        Hits::ChangeHealth(HealthRoute::PlayerCar, hitObject);
    }
}

}  // namespace game
