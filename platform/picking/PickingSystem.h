#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Vector2.h"

namespace engine {

class Engine;

// Sends OnMouseDown to the behaviours of the collider under each new press: the left mouse button
// going down (at the screen centre while the mouse is captured for play) and each finger touching
// down. The collider is the nearest one, triggers included, on the main camera's ray through the
// press, and the call goes to the behaviours on its object and on its rigidbody's object. A press
// that the UI takes (it went down on a graphic that takes the pointer) reaches nothing behind it.
class PickingSystem final : public EngineSystem {
  public:
    explicit PickingSystem(Engine& engine) : engine_(engine) {}

    void beginFrame() override;

  private:
    void press(int pointerId, Vector2 screen);

    Engine& engine_;
};

}  // namespace engine
