#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

// The running game as the executable sets it up: the engine on the real content and save data,
// the game's behaviours registered, the first scene loaded.
class GameSession {
  public:
    explicit GameSession(const CommandLine& options);
    ~GameSession();

    // Loads the first scene (or the one asked for); false with a message on stderr.
    bool start();
    engine::Engine& engine() { return *engine_; }
    std::string activeSceneName() const;
    size_t errorCount() const;

  private:
    CommandLine options_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace app
