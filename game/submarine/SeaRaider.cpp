/*
 * Drives an enemy craft round a circle whose centre can itself drift toward the player. Each
 * Update moves the centre first, then places the craft on the circle, then aims and perhaps fires,
 * so the range test uses the craft's new position. Without a player it still patrols but neither
 * aims nor fires.
 */
#include "game/submarine/SeaRaider.h"

#include <cmath>

#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

void SeaRaider::describe(engine::Describe<SeaRaider>& d) {
    d.field("patrolRadius", &SeaRaider::patrolRadius)
        .field("patrolSpeed", &SeaRaider::patrolSpeed)
        .field("fireRange", &SeaRaider::fireRange)
        .field("fireInterval", &SeaRaider::fireInterval)
        .field("aimSpread", &SeaRaider::aimSpread)
        .field("chaseRange", &SeaRaider::chaseRange)
        .field("chaseSpeed", &SeaRaider::chaseSpeed)
        .field("holdDistance", &SeaRaider::holdDistance)
        .field("gun", &SeaRaider::gun)
        .field("muzzle", &SeaRaider::muzzle)
        .field("shotPrefab", &SeaRaider::shotPrefab);
}

void SeaRaider::Start() {
    centre_ = transform().position();
    // A random point on the full circle, in radians, keeps several raiders from circling in step.
    angle_ = engine::Random::Range(0.0f, 6.2831853f);
    // The first shot is due 0.5 to 2 seconds after the start with the default interval, so raiders
    // do not all fire together.
    nextShot_ = engine::Time::time() + engine::Random::Range(0.5f, fireInterval + 0.5f);
}

void SeaRaider::Update() {
    engine::GameObject* player = engine::GameObject::FindWithTag(Tags::Player);
    if (player != nullptr) {
        engine::Vector3 toPlayer = player->transform().position() - centre_;
        // Height is dropped so the centre follows the player sideways but keeps its own depth.
        toPlayer.y = 0.0f;
        const float distance = toPlayer.magnitude();
        if (distance < chaseRange && distance > holdDistance)
            centre_ += toPlayer / distance * chaseSpeed * engine::Time::deltaTime();
    }
    if (patrolRadius > 0.0f) {
        // Speed over radius gives radians per second: 6 / 20 = 0.3, or a lap in about 21 seconds.
        // The check above also keeps a zero radius out of this division.
        angle_ += patrolSpeed / patrolRadius * engine::Time::deltaTime();
        const engine::Vector3 at =
            centre_ + engine::Vector3(std::cos(angle_), 0.0f, std::sin(angle_)) * patrolRadius;
        // The tangent of the circle, so the craft faces along its path when patrolSpeed is
        // positive.
        const engine::Vector3 heading(-std::sin(angle_), 0.0f, std::cos(angle_));
        transform().SetPositionAndRotation(at, engine::Quaternion::LookRotation(heading));
    }
    if (player == nullptr) return;
    const engine::Vector3 aim =
        player->transform().position() + engine::Random::insideUnitSphere() * aimSpread;
    engine::Transform& barrel = *gun;
    barrel.LookAt(aim);
    // The gun has already turned, so it tracks a player beyond reach too. Returning here leaves
    // nextShot_ alone, and a shot already due goes off as soon as the aim point comes within
    // range.
    if (engine::Vector3::Distance(aim, transform().position()) > fireRange) return;
    if (engine::Time::time() < nextShot_) return;
    nextShot_ = engine::Time::time() + fireInterval;
    const engine::Transform& from = *muzzle;
    engine::Object::Instantiate(*shotPrefab, from.position(),
                                engine::Quaternion::LookRotation(aim - from.position()));
}

}  // namespace game
