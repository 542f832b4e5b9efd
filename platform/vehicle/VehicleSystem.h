#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;
class Vehicle;

// Drives the vehicles: after FixedUpdate, and before the physics step, each enabled vehicle's inputs become
// its wheels' controls, so whatever set them during FixedUpdate counts in that very step; before rendering
// the wheel objects are posed. Made by the bootstrap just before the physics system.
class VehicleSystem final : public EngineSystem {
  public:
    explicit VehicleSystem(Engine& engine) : engine_(engine) {}

    void afterFixedUpdate(float dt) override;
    void afterLateUpdate() override;

    // The components' side: they join in OnEnable and leave in OnDisable.
    void add(Vehicle& vehicle);
    void remove(Vehicle& vehicle);

  private:
    Engine& engine_;
    std::vector<Vehicle*> vehicles_;  // enabled vehicles on active objects
};

}  // namespace engine
