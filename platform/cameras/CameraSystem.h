#pragma once

#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace engine {

class Camera;
class Engine;

// The engine's enabled cameras and the one being drawn.
class CameraSystem : public EngineSystem {
  public:
    void add(Camera& camera);
    void remove(const Camera& camera);
    // Enabled cameras on active objects, in scene order.
    std::vector<Camera*> cameras() const;

    Camera* current() const;
    void setCurrent(Camera* camera);

  private:
    ComponentList<Camera> cameras_;
    Ref<Camera> current_;
};

}  // namespace engine
