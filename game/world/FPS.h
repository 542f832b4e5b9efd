#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A frame-rate read-out: the frames counted over each `UpdateInterval`, coloured by how smooth.
class FPS : public engine::Behaviour {
  public:
    static void describe(engine::Describe<FPS>& d);

    float UpdateInterval = 1.0f;     // seconds between read-outs, default 1
    engine::Ref<engine::Text> text;  // the text on the same object, found at start
    int frames = 0;                  // frames since the last read-out

    void Start() override;
    void Update() override;
    void UpdateFPS();
};

}  // namespace game
