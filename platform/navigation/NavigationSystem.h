#pragma once

#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;
class NavigationAgent;

// Walks the enabled agents at the start of each frame by its scaled time, so the frame's behaviours
// and cameras see them where they are.
class NavigationSystem : public EngineSystem {
  public:
    explicit NavigationSystem(Engine& engine) : engine_(engine) {}

    void add(NavigationAgent& agent);
    void remove(const NavigationAgent& agent);
    std::vector<NavigationAgent*> agents() const { return agents_.live(); }

    void beginFrame() override;

  private:
    Engine& engine_;
    ComponentList<NavigationAgent> agents_;
};

}  // namespace engine
