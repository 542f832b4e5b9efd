#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/gui/GUISkinData.h"
#include "platform/gui/GuiCommand.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {

class Engine;

// Records what the GUI pass draws each frame (the renderer draws the last pass; tests read it) and
// holds button presses for it. A press waits for the first matching button drawn before the end of
// the frame; one that matches nothing that frame is dropped and listed in missedPresses().
class GuiSystem final : public EngineSystem {
  public:
    // What GUI calls draw with; back to these defaults after each frame.
    struct State {
        Color color = Color::white();
        Color contentColor = Color::white();
        Color backgroundColor = Color::white();
        GUISkinData skin;
        bool enabled = true;
        Vector2 origin;  // top-left of the open area (GUI::BeginArea), GUI pixels; default the screen's
    };

    explicit GuiSystem(Engine& engine);

    State& state() { return state_; }
    void record(GuiCommand command) { current_.push_back(std::move(command)); }
    // A button with this caption and rectangle is being drawn: true if a press is waiting for it.
    bool takePress(std::string_view caption, const Rect& rect);

    // Presses for the coming GUI pass: the button with this caption, or the one under a point
    // (GUI pixels, origin top-left; the first such button drawn gets it).
    void pressButton(std::string caption);
    void pressAt(Vector2 guiPoint);

    // What the last finished frame drew.
    const std::vector<GuiCommand>& lastPass() const { return last_; }
    // The first command of the last pass with this text, or null.
    const GuiCommand* find(std::string_view text) const;
    // Presses that found no button in the last frame ("Resume", or "at (x, y)").
    const std::vector<std::string>& missedPresses() const { return missed_; }

    void endFrame() override;

  private:
    struct Press {
        bool byPoint = false;
        std::string caption;
        Vector2 point;
    };

    Engine& engine_;
    State state_;
    std::vector<GuiCommand> current_;
    std::vector<GuiCommand> last_;
    std::vector<Press> presses_;
    std::vector<std::string> missed_;
};

}  // namespace engine
