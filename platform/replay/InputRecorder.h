#pragma once

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Vector2.h"
#include "platform/replay/InputRecording.h"

namespace engine {

class Engine;

// Records a run: each frame's input as the devices gave it between frames, the frame's real time,
// the screen's size when it changes, the GUI presses and the player's ad answers. Made after the
// bootstrap and before the first scene loads, so that it keeps the save the run starts from.
class InputRecorder final : public EngineSystem {
  public:
    // scene: the scene the run is about to load.
    InputRecorder(Engine& engine, std::string scene);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The window pressed a GUI button at this point (GUI pixels, origin top-left).
    void noteGuiPress(Vector2 guiPoint);
    // The frames so far.
    const InputRecording& recording() const { return recording_; }

    void beginFrame() override;

  private:
    void note(const ReplayEvent& event);

    Engine& engine_;
    InputRecording recording_;
    std::vector<ReplayEvent> pending_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool mouseAsTouch_ = false;
};

}  // namespace engine
