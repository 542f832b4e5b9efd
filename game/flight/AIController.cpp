/*
 * Steers an autopiloted flight model with a four-state machine, by moving the point it flies at.
 * Each frame refreshes the battle centre and the target's motion, keeps the steering point above
 * the floor, then runs the current state. Patrol picks a target and starts an attack; an attack
 * can turn into a break-away, which times out into a new attack. Straying too far in either of
 * these drops the target and goes idle until the steering point is near. One timestamp serves all
 * states, so each change of state restarts it.
 */
#include "game/flight/AIController.h"

#include <cmath>

#include "game/flight/FlightSystem.h"
#include "platform/aircombat/BattleCenter.h"
#include "platform/aircombat/WeaponController.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

using engine::Vector3;

namespace {

// Starts the nearest-so-far test high enough for a candidate at ordinary range to pass.
constexpr float kFirstPickDistance = 2147483648.0f;
constexpr int kPickChanceFrom = 81;         // of a draw 0..99: 19 % a frame
constexpr float kGiveUpAfterFiring = 5.0f;  // seconds out of line before breaking away
constexpr float kGiveUpUnfired = 7.0f;
constexpr float kBreakAwayTime = 7.0f;
// Compared with a squared distance, so it stands for a move of 0.00001 units.
constexpr float kSameSpot = 1e-10f;
// Height change between two frames, in units: 0.6 counts as flying, 0.5 as moving.
constexpr float kClimbing = 0.5f;

}  // namespace

void AIController::describe(engine::Describe<AIController>& d) {
    d.field("TargetTag", &AIController::TargetTag)
        .field("TimeToLock", &AIController::TimeToLock)
        .field("AttackDirection", &AIController::AttackDirection)
        .field("DistanceLock", &AIController::DistanceLock)
        .field("DistanceAttack", &AIController::DistanceAttack)
        .field("CenterOfBattle", &AIController::CenterOfBattle)
        .field("FlyDistance", &AIController::FlyDistance)
        .field("AttackRate", &AIController::AttackRate)
        .field("AIstate", &AIController::AIstate)
        .field("Target", &AIController::Target);
}

void AIController::Start() {
    timetolockcount = engine::Time::time();
    flight = GetComponent<FlightSystem>();
    if (flight) flight->AutoPilot = true;
    timestatetemp = 0.0f;
    if (!CenterOfBattle) CenterOfBattle = engine::Object::FindObjectOfType<engine::BattleCenter>();
}

// The upper end of the draw is excluded: three launchers give 0, 1 or 2. An empty list gives 0.
int AIController::randomWeapon() const {
    const auto count = static_cast<int>(flight->WeaponControl->WeaponLists.size());
    return count > 0 ? engine::Random::Range(0, count) : 0;
}

void AIController::Update() {
    // The helpers below use the flight model without testing it and rely on this check.
    if (!flight) return;
    FlightSystem& model = *flight;
    const float now = engine::Time::time();
    if (CenterOfBattle) BattlePosition = CenterOfBattle->transform().position();

    if (Target) {
        const Vector3 at = Target->transform().position();
        if ((at - targetpositionTemp).sqrMagnitude() < kSameSpot)
            targetHavior = TargetBehavior::Static;
        else
            targetHavior = std::abs(at.y - targetpositionTemp.y) > kClimbing ? TargetBehavior::Flying
                                                                             : TargetBehavior::Moving;
        // Replaced after the comparison; done earlier, the two positions would be equal and the
        // target would read as static.
        targetpositionTemp = at;
    }
    // The centre's height acts as a floor: with the centre at 50, a steering point at 30 is raised
    // to 50.
    if (CenterOfBattle && CenterOfBattle->FixedFloor && model.PositionTarget.y < BattlePosition.y)
        model.PositionTarget.y = BattlePosition.y;

    const Vector3 here = transform().position();
    switch (AIstate) {
        case AIState::Idle:
            // After a return to the centre the steering point is the centre itself, so this waits
            // until the aircraft is back within the radius.
            if (Vector3::Distance(model.PositionTarget, here) <= FlyDistance) {
                AIstate = AIState::Patrol;
                timestatetemp = now;
            }
            break;
        case AIState::Patrol:
            patrol(model, now);
            return;
        case AIState::Attacking:
            if (Target) {
                const Vector3 at = Target->transform().position();
                model.PositionTarget = at;
                // The clock runs from the start of the run, not from the last shot. A target
                // beyond attack distance counts as success in shootTarget, so a long approach
                // doesn't use up the patience.
                const float patience = attacking ? kGiveUpAfterFiring : kGiveUpUnfired;
                if (!shootTarget(at) && now > timestatetemp + patience) turnPosition();
            } else {
                AIstate = AIState::Patrol;
                timestatetemp = now;
            }
            // Checked after the shooting, so a return to the centre overrides a break-away begun
            // in the same frame.
            if (Vector3::Distance(transform().position(), BattlePosition) > FlyDistance) gotoCenter();
            break;
        case AIState::TurnPosition: {
            if (now > timestatetemp + kBreakAwayTime) {
                timestatetemp = now;
                AIstate = AIState::Attacking;
            }
            if (Vector3::Distance(here, BattlePosition) > FlyDistance) gotoCenter();
            // The point runs ahead of the nose, off to the side the break chose, and climbs.
            const Vector3 f = transform().forward();
            const float s = model.Speed;
            // At speed 50, with a forward x of 0.6 and a turn x of 1, the point moves 1.6 * 50 =
            // 80 along x in this frame and climbs 25.
            model.PositionTarget.x += (f.x + directionTurn.x) * s;
            model.PositionTarget.z += (f.z + directionTurn.z) * s;
            model.PositionTarget.y += s * 0.5f;
            break;
        }
    }
}

void AIController::patrol(FlightSystem& model, float now) {
    const Vector3 here = transform().position();
    for (const std::string& tag : TargetTag) {
        const std::vector<engine::GameObject*> found = engine::GameObject::FindGameObjectsWithTag(tag);
        if (found.empty()) continue;
        float nearest = kFirstPickDistance;
        for (engine::GameObject* candidate : found) {
            if (!candidate) continue;
            const Vector3 at = candidate->transform().position();
            const float distance = Vector3::Distance(at, here);
            // The draw stands last, so it is made just for candidates that pass the other tests.
            // Once one is picked, the empty-target test shuts out the rest.
            if (now > timetolockcount + TimeToLock && distance < DistanceLock && distance < nearest &&
                !Target && engine::Random::Range(0, 100) >= kPickChanceFrom) {
                Target = candidate;
                model.FollowTarget = true;
                AIstate = AIState::Attacking;
                timestatetemp = now;
                WeaponSelected = randomWeapon();
                nearest = distance;
            }
            // Anything tagged is shot at, picked or not.
            shootTarget(at);
        }
    }
}

// Returns false just for a point in range but too far off the nose. With an attack distance of
// 300, a point at 400 brings a boost, one lined up at 200 may be fired on, and one at 90, under a
// third, also sets off a break-away.
bool AIController::shootTarget(Vector3 targetPos) {
    FlightSystem& model = *flight;
    const Vector3 to = targetPos - transform().position();
    const float distance = to.magnitude();
    dot = Vector3::Dot(transform().forward(), to.normalized());
    if (distance > DistanceAttack) {
        model.SpeedUp();
        return true;
    }
    // The default 0.5 is the cosine of 60 degrees, so a point 70 degrees off the nose is refused
    // and another launcher is drawn for the next try.
    if (dot < AttackDirection) {
        WeaponSelected = randomWeapon();
        return false;
    }
    attacking = true;
    if (engine::Random::Range(0, 100) <= AttackRate) model.WeaponControl->LaunchWeapon(WeaponSelected);
    if (distance < DistanceAttack / 3.0f) turnPosition();
    return true;
}

void AIController::turnPosition() {
    directionTurn = Vector3(static_cast<float>(engine::Random::Range(-1, 2)),
                            static_cast<float>(engine::Random::Range(-1, 2)),
                            static_cast<float>(engine::Random::Range(-1, 2)));
    AIstate = AIState::TurnPosition;
    timestatetemp = engine::Time::time();
    // Makes the next attack run start with the longer, unfired patience.
    attacking = false;
}

void AIController::gotoCenter() {
    flight->PositionTarget = BattlePosition;
    timestatetemp = engine::Time::time();
    // Patrol picks only while there is no target, so the old one has to go before a new choice can
    // be made.
    Target = nullptr;
    AIstate = AIState::Idle;
}

}  // namespace game
