#include "platform/physics/detail/VehicleRecord.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/RayQuery.h"

namespace engine::detail {
namespace {

// Cap on one wheel's spring force, as an acceleration of the whole chassis: high enough for any landing,
// finite so a wheel that starts deep in the ground cannot fling the car. It follows the mass, so a chassis
// made heavier at run time is still carried.
constexpr btScalar kMaxSuspensionAcceleration = 50.0f;  // m/s^2 per wheel

const btVector3 kWheelDirection(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const btVector3 along = to - from;
    const btScalar length = along.length();
    if (!(length > 0)) return nullptr;
    RayQuery query(from, along / length, length, filter_.touchableLayers(chassis_.layer), false, false);
    query.exclude(&chassis_);
    query.run(broadphase_);
    if (!query.closest()) return nullptr;
    const RayQuery::Hit& hit = *query.closest();
    result.m_hitPointInWorld = hit.point;
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.distance / length;
    return hit.record->body.get();
}

ChassisVehicle::ChassisVehicle(BodyRecord& chassis, WheelRaycaster& raycaster, const VehicleDesc& desc)
    : btRaycastVehicle(btVehicleTuning(), chassis.body.get(), &raycaster), chassis_(chassis) {
    setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
    const btVehicleTuning bare;
    for (const WheelDesc& w : desc.wheels) {
        addWheel(toBt(w.connection), kWheelDirection, kWheelAxle, desc.tuning.suspensionRestLength,
                 desc.tuning.wheelRadius, bare, w.steered);
        driven_.push_back(w.driven);
        if (w.driven) ++drivenWheels_;
    }
    setTuning(desc.tuning);
    resetSuspension();
}

void ChassisVehicle::setTuning(const VehicleTuning& t) {
    for (int i = 0; i < getNumWheels(); ++i) {
        btWheelInfo& w = m_wheelInfo[i];
        w.m_wheelsRadius = t.wheelRadius;
        w.m_suspensionRestLength1 = t.suspensionRestLength;
        // The spring may close all the way but not stretch past its rest length.
        w.m_maxSuspensionTravelCm = t.suspensionRestLength * 100.0f;
        w.m_suspensionStiffness = t.suspensionStiffness;
        w.m_wheelsDampingCompression = t.suspensionCompression;
        w.m_wheelsDampingRelaxation = t.suspensionRelaxation;
        w.m_frictionSlip = t.frictionSlip;
        w.m_rollInfluence = t.rollInfluence;
    }
}

WheelState ChassisVehicle::wheelState(int wheel) const {
    const btWheelInfo& w = m_wheelInfo[wheel];
    WheelState s;
    s.suspensionLength = w.m_raycastInfo.m_suspensionLength;
    s.localPosition = toEngine(w.m_chassisConnectionPointCS + w.m_wheelDirectionCS * s.suspensionLength);
    const btQuaternion steer(btVector3(0, 1, 0), w.m_steering);
    const btQuaternion roll(btVector3(1, 0, 0), w.m_rotation);
    s.localRotation = toEngine(steer * roll);
    s.grounded = w.m_raycastInfo.m_isInContact;
    return s;
}

void ChassisVehicle::updateAction(btCollisionWorld*, btScalar step) {
    if (!chassis_.inWorld || !chassis_.isDynamic()) return;
    const btScalar mass = chassis_.mass;
    applyControls(step, mass);
    updateVehicle(step);
    if (controls_.hold) holdAgainstGravity(step, mass);
}

void ChassisVehicle::applyControls(btScalar step, btScalar mass) {
    const int wheels = getNumWheels();
    const btScalar drive =
        drivenWheels_ > 0 ? controls_.driveForce / static_cast<btScalar>(drivenWheels_) : 0;
    // Bullet's brake is the most impulse a wheel may take off its rolling in one step.
    const btScalar brake = controls_.brakeForce / static_cast<btScalar>(wheels) * step;
    for (int i = 0; i < wheels; ++i) {
        btWheelInfo& w = m_wheelInfo[i];
        w.m_steering = w.m_bIsFrontWheel ? controls_.steerAngle : 0;
        w.m_engineForce = driven_[i] ? drive : 0;
        w.m_brake = brake;
        w.m_maxSuspensionForce = mass * kMaxSuspensionAcceleration;
    }
}

void ChassisVehicle::holdAgainstGravity(btScalar step, btScalar mass) {
    // The wheels stop the chassis at the end of each step, but the next step pulls it downhill again before
    // they act: left alone, a braked car creeps. Taking off in advance what gravity will add along the
    // ground holds it still, up to what the tyres can grip.
    int grounded = 0;
    btVector3 normal(0, 0, 0);
    for (int i = 0; i < getNumWheels(); ++i) {
        const btWheelInfo& w = m_wheelInfo[i];
        if (!w.m_raycastInfo.m_isInContact) continue;
        ++grounded;
        normal += w.m_raycastInfo.m_contactNormalWS;
    }
    if (grounded == 0 || normal.fuzzyZero()) return;
    normal.normalize();
    const btVector3 gravity = chassis_.body->getGravity();
    const btScalar pressing = -gravity.dot(normal);
    if (!(pressing > 0)) return;
    btVector3 along = gravity + normal * pressing;
    const btScalar grip = m_wheelInfo[0].m_frictionSlip * pressing;
    const btScalar pull = along.length();
    if (pull > grip) along *= grip / pull;
    const btScalar share = static_cast<btScalar>(grounded) / static_cast<btScalar>(getNumWheels());
    chassis_.body->applyCentralImpulse(-along * (mass * step * share));
}

}  // namespace engine::detail
