#include "platform/replay/InputRecorder.h"

#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

InputRecorder::InputRecorder(Engine& engine, std::string scene) : engine_(engine) {
    recording_.seed = engine.options().seed;
    recording_.scene = std::move(scene);
    recording_.fixedDeltaNs = engine.clock().fixedDeltaNs();
    recording_.maximumDeltaNs = engine.clock().maximumDeltaNs();
    if (auto* prefs = engine.findSystem<PrefsStore>()) recording_.prefs = prefs->entries();
    engine.system<InputSystem>().setObserver([this](const InputEvent& e) { note({.input = e}); });
    if (auto* ads = engine.findSystem<AdSdk>()) {
        ads->onPlayerAnswer = [this](std::string_view answer, int index) {
            // The service answers itself during a frame too; only the player's answers come between frames.
            if (engine_.system<InputSystem>().inFrame()) return;
            if (answer == "accept") note({.kind = ReplayEvent::Kind::AdAccept});
            if (answer == "close") note({.kind = ReplayEvent::Kind::AdClose});
            if (answer == "banner") note({.kind = ReplayEvent::Kind::AdBanner, .index = index});
        };
    }
}

InputRecorder::~InputRecorder() {
    if (auto* input = engine_.findSystem<InputSystem>()) input->setObserver({});
    if (auto* ads = engine_.findSystem<AdSdk>()) ads->onPlayerAnswer = {};
}

void InputRecorder::note(const ReplayEvent& event) { pending_.push_back(event); }

void InputRecorder::noteGuiPress(Vector2 guiPoint) {
    if (!engine_.system<InputSystem>().inFrame())
        note({.kind = ReplayEvent::Kind::GuiPress, .point = guiPoint});
}

void InputRecorder::beginFrame() {
    RecordedFrame frame{.deltaNs = engine_.clock().unscaledDeltaNs(), .events = std::move(pending_)};
    pending_.clear();
    // The window sets the size before the frame; it goes first so a replay lays out the same screen.
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_) {
        screenWidth_ = Screen::width();
        screenHeight_ = Screen::height();
        frame.events.insert(
            frame.events.begin(),
            {.kind = ReplayEvent::Kind::Screen, .width = screenWidth_, .height = screenHeight_});
    }
    // The window reports the mouse as a finger too; a replay without the window must as well.
    const bool mouseAsTouch = engine_.system<InputSystem>().mouseAsTouch;
    if (mouseAsTouch != mouseAsTouch_) {
        mouseAsTouch_ = mouseAsTouch;
        frame.events.insert(frame.events.begin(),
                            {.kind = ReplayEvent::Kind::MouseAsTouch, .index = mouseAsTouch ? 1 : 0});
    }
    recording_.frames.push_back(std::move(frame));
}

}  // namespace engine
