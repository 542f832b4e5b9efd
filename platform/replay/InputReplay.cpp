/*
 * Drives an engine from a recording. The caller runs prepare before the scene loads, then for each
 * frame takes the seconds from feedNext and steps the engine by them; playToEnd does this in a
 * loop. The index of the next frame is the only state that moves.
 */
#include "platform/replay/InputReplay.h"

#include <string>

#include "platform/ads/AdSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

InputReplay::InputReplay(Engine& engine, InputRecording recording)
    : engine_(engine), recording_(std::move(recording)) {}

void InputReplay::prepare() {
    PrefsStore& prefs = engine_.system<PrefsStore>();
    // Emptied first, so a key that is in the store but not in the recording can't change the run.
    prefs.DeleteAll();
    for (const auto& [key, value] : recording_.prefs) prefs.SetInt(key, value);
    // The cast makes this a floating-point division: 20,000,000 ns becomes 0.02 s.
    engine_.clock().setFixedDelta(static_cast<double>(recording_.fixedDeltaNs) / Clock::kNanos);
    engine_.clock().setMaximumDelta(static_cast<double>(recording_.maximumDeltaNs) / Clock::kNanos);
}

double InputReplay::feedNext() {
    // Past the end it feeds nothing and returns 0, so callers should test finished() first.
    if (finished()) return 0.0;
    const RecordedFrame& frame = recording_.frames[next_];
    InputSystem& input = engine_.system<InputSystem>();
    // Order matters: the recorder puts a changed screen size or mouse-as-touch setting ahead of
    // the input it affects.
    for (const ReplayEvent& e : frame.events) {
        switch (e.kind) {
            case ReplayEvent::Kind::Input:
                input.apply(e.input);
                break;
            case ReplayEvent::Kind::Screen:
                Screen::SetSize(e.width, e.height);
                break;
            case ReplayEvent::Kind::MouseAsTouch:
                input.mouseAsTouch = e.index != 0;
                break;
            case ReplayEvent::Kind::GuiPress:
                engine_.system<GuiSystem>().pressAt(e.point);
                break;
            case ReplayEvent::Kind::AdAccept:
                engine_.system<AdSdk>().acceptPrivacyDialog();
                break;
            case ReplayEvent::Kind::AdClose:
                engine_.system<AdSdk>().closeShowingAd();
                break;
            case ReplayEvent::Kind::AdBanner: {
                const auto& banners = engine_.system<AdSdk>().banners();
                // The reader accepts any whole number here. The sign is tested first because a
                // negative index would turn into a huge one in the cast.
                if (e.index >= 0 && static_cast<std::size_t>(e.index) < banners.size())
                    banners[static_cast<std::size_t>(e.index)]->tap();
                else
                    engine_.log().write(LogChannels::Channel::Error,
                                        "replay: frame " + std::to_string(next_) + ": no banner " +
                                            std::to_string(e.index) +
                                            " to tap; the run has gone another way");
                break;
            }
        }
    }
    // Moved on only after the events, so the error line above names the frame being fed.
    ++next_;
    return static_cast<double>(frame.deltaNs) / Clock::kNanos;
}

void InputReplay::playToEnd() {
    while (!finished() && !engine_.quitRequested()) engine_.step(feedNext());
}

}  // namespace engine
