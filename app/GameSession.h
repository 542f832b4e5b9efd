#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Engine;
class InputRecorder;
class InputReplay;
}  // namespace engine

namespace app {

// The running game as the executable sets it up: the engine on the real content and save data,
// the game's behaviours registered, the first scene loaded. With --record it records the run; with
// --replay it starts as the recording did (its seed, scene and save, in memory: the player's save
// is never read or written) and leaves the frames to the loop.
class GameSession {
  public:
    explicit GameSession(const CommandLine& options);
    ~GameSession();

    // Loads the first scene (or the one asked for); false with a message on stderr.
    bool start();
    engine::Engine& engine() { return *engine_; }
    std::string activeSceneName() const;
    size_t errorCount() const;

    // Null unless replaying.
    engine::InputReplay* replay() { return replay_.get(); }
    // Writes the recording, when recording; false with a message on stderr.
    bool saveRecording();
    // The line that ends a run: its frames, game time, scene and the state digest.
    void printSummary(const char* how);

  private:
    CommandLine options_;
    std::string replayError_;
    std::unique_ptr<engine::InputReplay> replay_;
    std::unique_ptr<engine::Engine> engine_;
    engine::InputRecorder* recorder_ = nullptr;  // a service of engine_
};

}  // namespace app
