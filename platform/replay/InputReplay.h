#pragma once

#include <cstddef>

#include "platform/replay/InputRecording.h"

namespace engine {

class Engine;

// Plays a recording back into an engine: before each frame, the frame's events through the same
// entry points the devices used, then the frame's real time for Engine::step. The devices are left
// out meanwhile (the loop does not feed them).
class InputReplay {
  public:
    InputReplay(Engine& engine, InputRecording recording);

    // The save and clock the run started from; call before the recording's scene loads. The engine
    // must have been made with the recording's seed.
    void prepare();
    bool finished() const { return next_ >= recording_.frames.size(); }
    std::size_t framesPlayed() const { return next_; }
    const InputRecording& recording() const { return recording_; }
    // Feeds the next frame's events and returns its seconds, to step the engine by. A step the
    // game cannot take now (a banner that is not there) is one error line, and the replay goes on.
    double feedNext();
    // Plays the rest, stepping the engine (stops early if the game quits).
    void playToEnd();

  private:
    Engine& engine_;
    InputRecording recording_;
    std::size_t next_ = 0;
};

}  // namespace engine
