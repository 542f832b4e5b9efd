#include "app/WindowedLoop.h"

#include <cstdio>
#include <exception>

#include "app/GameSession.h"
#include "app/render/Screenshot.h"
#include "app/view/GameWindow.h"
#include "platform/core/Engine.h"

namespace app {

namespace {

constexpr double kShotFrameTime = 1.0 / 60.0;
constexpr int kDefaultShotFrames = 60;

int takeScreenshot(GameWindow& window, const CommandLine& options) {
    const int frames = options.frames > 0 ? options.frames : kDefaultShotFrames;
    for (int i = 1; i < frames; ++i) window.frame(kShotFrameTime);
    window.captureNextFrame();
    window.frame(kShotFrameTime);
    Screenshot::writePng(window.lastCapture(), options.screenshot);
    std::printf("ironshift: wrote %s (%dx%d) after %d frames\n", options.screenshot.c_str(),
                window.lastCapture().width(), window.lastCapture().height(), frames);
    return 0;
}

}  // namespace

int runWindowed(const CommandLine& options) {
    GameSession session(options);
    if (!session.start()) return 1;
    try {
        const bool shot = !options.screenshot.empty();
        WindowConfig windowConfig;
        // A rate the player chose is the pacer's alone: the display's refresh would bound it.
        windowConfig.vsync = !shot && options.fpsCap < 0;
        windowConfig.gles = options.gles;
        windowConfig.followSettings = !shot;  // shots keep their size and pace whatever the player chose
        AudioDeviceConfig audioConfig;
        audioConfig.enabled = !shot;  // a picture needs no sound device
        GameWindow window(session.engine(), windowConfig, audioConfig);
        if (shot) return takeScreenshot(window, options);
        window.setFrameRateCap(options.fpsCap);
        window.setReplay(session.replay());
        window.run(options.frames);
        const bool saved = session.saveRecording();
        session.printSummary(session.replay() ? "replayed in the window" : "in the window");
        if (!saved) return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ironshift: %s\n", error.what());
        // The run that failed is the one worth reporting: its frames so far are kept.
        session.saveRecording();
        return 1;
    }
    return 0;
}

}  // namespace app
