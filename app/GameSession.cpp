/*
 * Sets up one run of the game from the command line and reports on it at the end. The constructor
 * settles the engine's options, builds and bootstraps the engine and wraps a loaded recording in a
 * replay; it prints nothing about a recording that failed to load but leaves the text for start().
 * start() must succeed before frames are run, as it loads the scene and attaches the recorder.
 * After the frames, saveRecording() and printSummary() read the results from the same engine.
 */
#include "app/GameSession.h"

#include <cstdio>
#include <filesystem>

#include "app/ContentLocation.h"
#include "game/GameTypes.h"
#include "platform/bootstrap/Bootstrap.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/InputReplay.h"
#include "platform/replay/StateDigest.h"

namespace app {

namespace {
// The log goes beside the default save file, even when --prefs names another one.
std::string dataDirectory() {
    return std::filesystem::path(engine::PrefsStore::DefaultPath()).parent_path().string();
}
}  // namespace

GameSession::GameSession(const CommandLine& options) : options_(options) {
    game::RegisterGameTypes();
    engine::EngineOptions eo;
    eo.contentRoot = options.contentRoot.empty() ? findContentRoot(runningExecutable(), IRONSHIFT_CONTENT_DIR)
                                                 : options.contentRoot;
    eo.prefsPath = options.prefsPath.empty() ? engine::PrefsStore::DefaultPath() : options.prefsPath;
    eo.seed = options.seed;
    std::optional<engine::InputRecording> recording;
    if (!options.replayPath.empty()) {
        recording = engine::InputRecording::load(options.replayPath, replayError_);
        eo.prefsPath.clear();  // a store in memory, filled from the recording
        if (recording) eo.seed = recording->seed;
    }
    eo.echoLog = true;
    if (options.logPath.empty()) {
        // A failure to create the folder is left in ec and does not stop the start-up.
        std::error_code ec;
        std::filesystem::create_directories(dataDirectory(), ec);
        eo.logPath = dataDirectory() + "/debug.log";
    } else {
        eo.logPath = options.logPath;
    }
    engine_ = std::make_unique<engine::Engine>(eo);
    engine::Bootstrap(*engine_);
    if (recording) replay_ = std::make_unique<engine::InputReplay>(*engine_, std::move(*recording));
}

GameSession::~GameSession() = default;

bool GameSession::start() {
    if (!replayError_.empty()) {
        std::fprintf(stderr, "ironshift: %s\n", replayError_.c_str());
        return false;
    }
    engine::SceneManager& scenes = engine_->system<engine::SceneManager>();
    if (!scenes.contentLoaded()) {
        std::fprintf(stderr, "ironshift: the content at %s could not be loaded\n",
                     engine_->options().contentRoot.c_str());
        return false;
    }
    // The name is settled here once, so the recorder below gets the scene that is really loaded,
    // even when no --scene was given.
    std::string scene = replay_ ? replay_->recording().scene : options_.scene;
    if (scene.empty()) {
        if (scenes.project().buildList().empty()) {
            std::fprintf(stderr, "ironshift: the build list is empty\n");
            return false;
        }
        scene = scenes.project().buildList().front();
    }
    // Replay and recorder are both set up before loadNow(), so they are in place while the scene
    // loads.
    if (replay_) replay_->prepare();
    if (!options_.recordPath.empty())
        recorder_ = &engine_->addSystem(std::make_unique<engine::InputRecorder>(*engine_, scene));
    std::string error;
    if (!scenes.loadNow(scene, error)) {
        std::fprintf(stderr, "ironshift: cannot load scene '%s':\n%s\n", scene.c_str(), error.c_str());
        return false;
    }
    return true;
}

std::string GameSession::activeSceneName() const { return engine::SceneManager::GetActiveScene().name; }

bool GameSession::saveRecording() {
    // No recorder means there was nothing to save, which counts as success.
    if (recorder_ == nullptr) return true;
    std::string error;
    if (recorder_->recording().save(options_.recordPath, error)) return true;
    std::fprintf(stderr, "ironshift: %s\n", error.c_str());
    return false;
}

void GameSession::printSummary(const char* how) {
    // The digest is printed as 16 hex digits with leading zeros, so the digests of two runs can be
    // compared as text.
    std::printf("ironshift: ran %d frames %s, %.2f s of game time, scene '%s', state %016llx\n",
                engine_->clock().frameCount(), how, engine::Time::time(), activeSceneName().c_str(),
                static_cast<unsigned long long>(engine::StateDigest(*engine_)));
}

size_t GameSession::errorCount() const { return engine_->log().errorLines().size(); }

}  // namespace app
