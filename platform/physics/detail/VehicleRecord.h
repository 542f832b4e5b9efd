#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/physics/VehicleControls.h"
#include "platform/physics/VehicleDesc.h"
#include "platform/physics/VehicleId.h"
#include "platform/physics/WheelState.h"
#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/PairFilter.h"

namespace engine::detail {

// Casts a vehicle's wheel rays with the engine's exact ray tests. They see what the chassis could touch: not
// triggers, not the chassis itself, not layers or bodies the chassis does not collide with.
class WheelRaycaster final : public btVehicleRaycaster {
  public:
    WheelRaycaster(btBroadphaseInterface& broadphase, const PairFilter& filter, const BodyRecord& chassis)
        : broadphase_(broadphase), filter_(filter), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  private:
    btBroadphaseInterface& broadphase_;
    const PairFilter& filter_;
    const BodyRecord& chassis_;
};

// The wheels under one chassis. It steps with the world as one of its actions, and only while the chassis
// is dynamic and in the world: a kinematic or disabled chassis leaves the wheels as they were.
class ChassisVehicle final : public btRaycastVehicle {
  public:
    ChassisVehicle(BodyRecord& chassis, WheelRaycaster& raycaster, const VehicleDesc& desc);

    void setTuning(const VehicleTuning& tuning);
    void setControls(const VehicleControls& controls) { controls_ = controls; }
    WheelState wheelState(int wheel) const;

    void updateAction(btCollisionWorld* world, btScalar step) override;

  private:
    void applyControls(btScalar step, btScalar mass);
    void holdAgainstGravity(btScalar step, btScalar mass);

    BodyRecord& chassis_;
    VehicleControls controls_;
    std::vector<bool> driven_;  // per wheel
    int drivenWheels_ = 0;
};

struct VehicleRecord {
    VehicleId id;
    // The chassis' record: it outlives the vehicle, since removing a body removes its vehicles first.
    BodyRecord* chassis = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<ChassisVehicle> vehicle;
};

}  // namespace engine::detail
