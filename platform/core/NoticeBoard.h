#pragma once

#include <cstdint>
#include <string>

#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;

// A short message to the player that the window shows over everything for a few seconds (a toast),
// for what would otherwise fail unseen: a link no browser could open. The newest replaces the one on
// screen. Timed on unscaled time, so it also runs out while the game is paused.
class NoticeBoard final : public EngineSystem {
  public:
    explicit NoticeBoard(Engine& engine) : engine_(engine) {}

    // Posts on the current engine's board; nothing when no engine runs.
    static void Post(std::string text, float seconds = kDefaultSeconds);
    void post(std::string text, float seconds = kDefaultSeconds);
    // The message on screen now, empty when none.
    const std::string& current() const;
    // 0..1: how far the message on screen has faded in (1 while fully shown, falling at its end).
    float opacity() const;

    // Collects links whose launcher gave up after the press: each is logged and posted.
    void beginFrame() override;

    static constexpr float kDefaultSeconds = 3.0f;

  private:
    Engine& engine_;
    std::string text_;
    int64_t endsNs_ = 0;
    int64_t lengthNs_ = 0;
};

}  // namespace engine
