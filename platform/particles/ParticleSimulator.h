#pragma once

#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/EngineSystem.h"
#include "platform/particles/ParticleBillboard.h"

namespace engine {

class Engine;
class ParticleSystem;

// Moves every enabled particle system on an active object once a frame, after the game's late update,
// by the frame's scaled time, then announces their particles' collisions; gives the renderer their
// particles as billboards.
class ParticleSimulator : public EngineSystem {
  public:
    explicit ParticleSimulator(Engine& engine) : engine_(engine) {}

    void add(ParticleSystem& system);
    void remove(const ParticleSystem& system);
    std::vector<ParticleSystem*> systems() const { return systems_.live(); }

    // Every live particle of the running systems, in world space, systems in scene order.
    std::vector<ParticleBillboard> billboards() const;

    void afterLateUpdate() override;

  private:
    Engine& engine_;
    ComponentList<ParticleSystem> systems_;
};

}  // namespace engine
