#include "app/HeadlessLoop.h"

#include <cstdio>

#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/replay/InputReplay.h"
#include "platform/ui/UiSystem.h"

namespace app {

int runHeadless(const CommandLine& options) {
    GameSession session(options);
    if (!session.start()) return 1;
    constexpr double kFrameTime = 1.0 / 60.0;
    engine::Engine& engine = session.engine();
    // The window lays the UI out to draw it after each frame, which places its objects; so does this
    // loop, so that a run recorded in one loop replays the same in the other.
    const auto frame = [&engine](double dt) {
        engine.step(dt);
        engine.system<engine::UiSystem>().drawList();
    };
    if (engine::InputReplay* replay = session.replay()) {
        // The recording's frames, each as long as it was; --frames stops it sooner.
        for (int i = 0;
             !replay->finished() && !engine.quitRequested() && (options.frames < 0 || i < options.frames);
             ++i)
            frame(replay->feedNext());
    } else if (options.seconds >= 0) {
        const int64_t end = engine.clock().unscaledTimeNs() + engine::Clock::toNanos(options.seconds);
        while (engine.clock().unscaledTimeNs() < end && !engine.quitRequested()) frame(kFrameTime);
    } else {
        const int frames = options.frames >= 0 ? options.frames : 600;
        for (int i = 0; i < frames && !engine.quitRequested(); ++i) frame(kFrameTime);
    }
    const bool saved = session.saveRecording();
    session.printSummary(session.replay() ? "replayed headless" : "headless");
    if (!saved) return 1;
    return session.errorCount() == 0 ? 0 : 2;
}

}  // namespace app
