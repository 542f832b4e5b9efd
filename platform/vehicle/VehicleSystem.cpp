/*
 * Keeps the enabled vehicles in an unordered list and passes them the physics system for driving
 * and the world for wheel posing, while each vehicle remembers its own slot so that leaving needs
 * no search.
 */
#include "platform/vehicle/VehicleSystem.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/Vehicle.h"

namespace engine {

void VehicleSystem::afterFixedUpdate(float) {
    if (vehicles_.empty()) return;
    PhysicsSystem& physics = engine_.system<PhysicsSystem>();
    for (Vehicle* v : vehicles_) v->fixedStep(physics);
}

void VehicleSystem::afterLateUpdate() {
    if (vehicles_.empty()) return;
    const PhysicsWorld& world = engine_.system<PhysicsSystem>().world();
    for (Vehicle* v : vehicles_) v->placeWheels(world);
}

void VehicleSystem::add(Vehicle& v) {
    if (v.system_) return;
    v.system_ = this;
    v.listIndex_ = static_cast<uint32_t>(vehicles_.size());
    vehicles_.push_back(&v);
}

void VehicleSystem::remove(Vehicle& v) {
    if (v.system_ != this) return;
    // Order among vehicles does not matter: each drives only its own chassis.
    Vehicle* last = vehicles_.back();
    // With three vehicles, removing slot 0 moves the one from slot 2 there; removing the last slot
    // just writes it onto itself.
    vehicles_[v.listIndex_] = last;
    last->listIndex_ = v.listIndex_;
    vehicles_.pop_back();
    v.system_ = nullptr;
}

}  // namespace engine
