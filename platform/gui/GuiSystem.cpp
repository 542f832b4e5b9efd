/*
 * Keeps the commands of the running GUI pass apart from those of the last finished one, and
 * matches queued presses to buttons as they are drawn. endFrame closes the pass: its commands
 * become what find searches, and presses still waiting become the missed ones.
 */
#include "platform/gui/GuiSystem.h"

#include <cstdio>

#include "platform/core/Engine.h"

namespace engine {

GuiSystem::GuiSystem(Engine& engine) : engine_(engine) {}

bool GuiSystem::takePress(std::string_view caption, const Rect& rect) {
    for (auto it = presses_.begin(); it != presses_.end(); ++it) {
        // Oldest press first; erasing it on a match lets one press serve one button, even if two
        // share a caption.
        const bool matches = it->byPoint ? rect.Contains(it->point) : it->caption == caption;
        if (!matches) continue;
        presses_.erase(it);
        return true;
    }
    return false;
}

void GuiSystem::pressButton(std::string caption) { presses_.push_back({false, std::move(caption), {}}); }

void GuiSystem::pressAt(Vector2 guiPoint) { presses_.push_back({true, {}, guiPoint}); }

const GuiCommand* GuiSystem::find(std::string_view text) const {
    for (const GuiCommand& c : last_)
        if (c.text == text) return &c;
    return nullptr;
}

void GuiSystem::endFrame() {
    last_ = std::move(current_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    current_.clear();
    state_ = State{};
    missed_.clear();
    for (const Press& p : presses_) {
        if (!p.byPoint) {
            missed_.push_back(p.caption);
            continue;
        }
        char text[64];
        std::snprintf(text, sizeof text, "at (%g, %g)", static_cast<double>(p.point.x),
                      static_cast<double>(p.point.y));
        missed_.push_back(text);
    }
    presses_.clear();
}

}  // namespace engine
