/*
 * Moves an object in a straight line over the xz plane toward a stored destination, one walk() per
 * frame. SetDestination and ResetPath change only stored state; the position changes in walk(),
 * which NavigationSystem calls, or in Warp. Arriving does not clear the path, so an agent moved
 * away from its stopping point sets off again on the next walk().
 */
#include "platform/navigation/NavigationAgent.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentList.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {

namespace {
// Leaves height out of distances and directions, so a destination higher up neither lengthens the
// way nor tilts the facing.
Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void NavigationAgent::describe(Describe<NavigationAgent>& d) {
    d.field("speed", &NavigationAgent::speed)
        .field("angularSpeed", &NavigationAgent::angularSpeed)
        .field("stoppingDistance", &NavigationAgent::stoppingDistance)
        .field("isStopped", &NavigationAgent::isStopped)
        .field("updateRotation", &NavigationAgent::updateRotation)
        .method("SetDestination", &NavigationAgent::SetDestination)
        .method("ResetPath", &NavigationAgent::ResetPath);
}

void NavigationAgent::Awake() { order_ = ComponentList<NavigationAgent>::nextOrder(); }
void NavigationAgent::OnEnable() { Engine::current().system<NavigationSystem>().add(*this); }
void NavigationAgent::OnDisable() {
    // A disabled agent is no longer walked, so nothing else would reset the velocity it reports.
    velocity_ = Vector3::zero();
    Engine::current().system<NavigationSystem>().remove(*this);
}
void NavigationAgent::OnDestroy() { Engine::current().system<NavigationSystem>().remove(*this); }

bool NavigationAgent::SetDestination(Vector3 target) {
    destination_ = target;
    hasPath_ = true;
    return true;
}

void NavigationAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vector3::zero();
}

void NavigationAgent::Warp(Vector3 position) { transform().SetPosition(position); }

float NavigationAgent::remainingDistance() const {
    // Measured to the destination itself, not to the stopping point: an agent at rest with a
    // stopping distance of 2 reports about 2.
    return hasPath_ ? flat(destination_ - transform().position()).magnitude() : 0.0f;
}

void NavigationAgent::walk(float dt) {
    // Cleared first, so that each early return below reports an agent standing still.
    velocity_ = Vector3::zero();
    // The test on dt also protects the division by dt further down.
    if (!hasPath_ || isStopped || !(dt > 0.0f)) return;
    const Vector3 toTarget = flat(destination_ - transform().position());
    // With the destination 10 away and a stopping distance of 2, 8 is left to walk.
    const float left = toTarget.magnitude() - std::max(stoppingDistance, 0.0f);
    if (left <= 0.0f) return;
    // Capped at what is left, so a fast agent or a long frame cannot overshoot.
    const float step = std::min(std::max(speed, 0.0f) * dt, left);
    if (!(step > 0.0f)) return;
    const Vector3 direction = toTarget.normalized();
    const Vector3 here = transform().position();
    // The last step lands on the stopping point itself, not a rounding error short of it.
    const Vector3 stop =
        Vector3{destination_.x, here.y, destination_.z} - direction * std::max(stoppingDistance, 0.0f);
    transform().SetPosition(step >= left ? stop : here + direction * step);
    // Taken from the step really made: with 0.1 left and a dt of 0.1 it is 1 unit per second, even
    // at speed 3.5.
    velocity_ = direction * (step / dt);
    // Reached only on frames that move, so an agent that arrives in mid-turn keeps the facing it
    // has.
    if (updateRotation) turnToward(direction, dt);
}

void NavigationAgent::turnToward(Vector3 direction, float dt) {
    const Quaternion facing = Quaternion::LookRotation(direction);
    // At 120 degrees per second a dt of 0.1 turns at most 12 degrees; walking does not wait for
    // the turn to finish.
    transform().SetRotation(
        Quaternion::RotateTowards(transform().rotation(), facing, std::max(angularSpeed, 0.0f) * dt));
}

}  // namespace engine
