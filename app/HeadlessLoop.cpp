#include "app/HeadlessLoop.h"

#include <cstdio>

#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/replay/InputReplay.h"

namespace app {

int runHeadless(const CommandLine& options) {
    GameSession session(options);
    if (!session.start()) return 1;
    constexpr double kFrameTime = 1.0 / 60.0;
    engine::Engine& engine = session.engine();
    if (engine::InputReplay* replay = session.replay()) {
        // The recording's frames, each as long as it was; --frames stops it sooner.
        for (int i = 0;
             !replay->finished() && !engine.quitRequested() && (options.frames < 0 || i < options.frames);
             ++i)
            engine.step(replay->feedNext());
    } else if (options.seconds >= 0) {
        engine.runFor(options.seconds, kFrameTime);
    } else {
        engine.runFrames(options.frames >= 0 ? options.frames : 600, kFrameTime);
    }
    const bool saved = session.saveRecording();
    session.printSummary(session.replay() ? "replayed headless" : "headless");
    if (!saved) return 1;
    return session.errorCount() == 0 ? 0 : 2;
}

}  // namespace app
