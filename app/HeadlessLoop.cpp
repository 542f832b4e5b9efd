#include "app/HeadlessLoop.h"

#include <cstdio>

#include "app/GameSession.h"
#include "platform/core/Engine.h"

namespace app {

int runHeadless(const CommandLine& options) {
    GameSession session(options);
    if (!session.start()) return 1;
    constexpr double kFrameTime = 1.0 / 60.0;
    engine::Engine& engine = session.engine();
    if (options.seconds >= 0)
        engine.runFor(options.seconds, kFrameTime);
    else
        engine.runFrames(options.frames >= 0 ? options.frames : 600, kFrameTime);
    std::printf("ironshift: ran %d frames headless, %.2f s of game time, scene '%s'\n",
                engine.clock().frameCount(), engine::Time::time(), session.activeSceneName().c_str());
    return session.errorCount() == 0 ? 0 : 2;
}

}  // namespace app
