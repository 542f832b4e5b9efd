/*
 * Checks a flying shot for hits and draws its trail. OnEnable sets both starting positions, and
 * each Update tests for a hit before it draws, since a hit switches the object off.
 */
#include "game/submarine/ShotController.h"

#include "game/shared/Hits.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/LineRenderer.h"

namespace game {

void ShotController::describe(engine::Describe<ShotController>& d) {
    d.field("damageValue", &ShotController::damageValue)
        .field("hitEffectPrefab", &ShotController::hitEffectPrefab)
        .field("trailLength", &ShotController::trailLength);
}

void ShotController::Awake() {
    rBody = GetComponent<engine::Rigidbody>();
    trailRenderer = GetComponent<engine::LineRenderer>();
}

void ShotController::OnEnable() {
    // Reset on every enable, so a shot that is switched on again does not measure its ray or trail
    // from its earlier flight.
    previousPosition = transform().position();
    startPosition = previousPosition;
}

void ShotController::Update() {
    DoHitScan();
    if (!gameObject().activeSelf()) return;
    const engine::Vector3 at = transform().position();
    // The trail grows from the launch point up to its limit. With trailLength 2, a shot 1.2 units
    // out still reaches back to the start; at 10 units the tail lies 2 behind.
    const engine::Vector3 tail = engine::Vector3::Distance(at, startPosition) < trailLength
                                     ? startPosition
                                     : at - transform().forward() * trailLength;
    engine::LineRenderer& line = *trailRenderer;
    line.SetPosition(0, at);
    line.SetPosition(1, tail);
}

void ShotController::DoHitScan() {
    const engine::Vector3 at = transform().position();
    const float m = engine::Vector3::Distance(previousPosition, at);
    engine::RaycastHit hit;
    // A shot that has not moved casts no ray.
    if (m > 0.0f && engine::Physics::Raycast(previousPosition, transform().forward(), hit, m) &&
        hit.distance < m) {
        Hits::DoDamage(hit.collider->gameObject(), damageValue, hit.point, hit.normal, true);
        if (hitEffectPrefab)
            engine::Object::Instantiate(*hitEffectPrefab, hit.point, engine::Quaternion::identity());
        // Switching off also tells Update, through activeSelf, to skip the trail.
        gameObject().SetActive(false);
        return;
    }
    previousPosition = at;
}

}  // namespace game
