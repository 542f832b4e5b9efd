#pragma once

#include <LinearMath/btVector3.h>

#include "platform/physics/ForceMode.h"
#include "platform/physics/detail/BodyRecord.h"

namespace engine::detail {

// Keeps a Bullet body's flags, mass and damping in line with its record, and applies forces the way the
// engine's force modes mean them. Waking the body is left to the caller.
class BodyMotion {
  public:
    // Bullet keeps moving bodies apart from static ones only as they are added: a body that starts or
    // stops being static must be out of the world for this.
    static void configure(BodyRecord& record, const btVector3& gravity, btScalar stepSeconds);
    static void applyGravity(BodyRecord& record, const btVector3& gravity);
    // Bullet damping scales velocity by (1 - d)^dt per step; drag divides it by (1 + drag * dt).
    static void applyDamping(BodyRecord& record, btScalar stepSeconds);
    // Frozen axes, from the record's constraints; the speed along a newly frozen axis goes too.
    static void applyFactors(BodyRecord& record);

    static void addForce(BodyRecord& record, const btVector3& force, ForceMode mode);
    static void addForceAtPosition(BodyRecord& record, const btVector3& force, const btVector3& point,
                                   ForceMode mode);
    static void addTorque(BodyRecord& record, const btVector3& torque, ForceMode mode);
    static void addExplosionForce(BodyRecord& record, btScalar force, const btVector3& centre,
                                  btScalar radius, btScalar upwardsModifier, ForceMode mode);

  private:
    static btScalar damping(btScalar drag, btScalar stepSeconds);
};

}  // namespace engine::detail
