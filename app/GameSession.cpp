#include "app/GameSession.h"

#include <cstdio>
#include <filesystem>

#include "app/ContentLocation.h"
#include "game/GameTypes.h"
#include "platform/bootstrap/Bootstrap.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace app {

namespace {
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
    eo.echoLog = true;
    if (options.logPath.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDirectory(), ec);
        eo.logPath = dataDirectory() + "/debug.log";
    } else {
        eo.logPath = options.logPath;
    }
    engine_ = std::make_unique<engine::Engine>(eo);
    engine::Bootstrap(*engine_);
}

GameSession::~GameSession() = default;

bool GameSession::start() {
    engine::SceneManager& scenes = engine_->system<engine::SceneManager>();
    if (!scenes.contentLoaded()) {
        std::fprintf(stderr, "ironshift: the content at %s could not be loaded\n",
                     engine_->options().contentRoot.c_str());
        return false;
    }
    std::string scene = options_.scene;
    if (scene.empty()) {
        if (scenes.project().buildList().empty()) {
            std::fprintf(stderr, "ironshift: the build list is empty\n");
            return false;
        }
        scene = scenes.project().buildList().front();
    }
    std::string error;
    if (!scenes.loadNow(scene, error)) {
        std::fprintf(stderr, "ironshift: cannot load scene '%s':\n%s\n", scene.c_str(), error.c_str());
        return false;
    }
    return true;
}

std::string GameSession::activeSceneName() const { return engine::SceneManager::GetActiveScene().name; }

size_t GameSession::errorCount() const { return engine_->log().errorLines().size(); }

}  // namespace app
