#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/AssetDatabase.h"
#include "platform/content/Project.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;

struct Scene {
    std::string name;
    int buildIndex = -1;  // -1: not in the build list (a scene made in code)
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

// A scene loading in the background. Loading stops at 0.9 until activation is allowed; the switch
// happens at the end of a frame.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;  // false holds the loaded scene back, default true

  private:
    friend class SceneManager;
    std::string scene;
    int buildIndex = -1;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    int framesWaited_ = 0;
};

// The build list, the active scene and scene switches. Game code uses the static calls.
class SceneManager final : public EngineSystem {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager() override;

    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();

    // Content of the running game: loaded at start from the engine's content root.
    const Project& project() const { return project_; }
    AssetDatabase& assets() { return assets_; }
    bool contentLoaded() const { return contentLoaded_; }
    const std::vector<std::string>& contentErrors() const { return contentErrors_; }

    // Loads a scene now, outside the frame (start-up, tests). False with the errors on failure, and
    // the current scene stays.
    bool loadNow(std::string_view name, std::string& error);
    // Starts a fresh empty scene (tests build their objects in code).
    void newEmptyScene(std::string name);

    void afterDestruction() override { applyPending(); }

  private:
    void applyPending();
    void request(std::string scene, int buildIndex);
    bool switchTo(const std::string& name, int buildIndex, std::string& error);
    int resolveIndex(int buildIndex, const char* call);
    int resolveName(std::string_view name, const char* call);

    Engine& engine_;
    Project project_;
    AssetDatabase assets_;
    bool contentLoaded_ = false;
    std::vector<std::string> contentErrors_;
    Scene active_;
    int nextHandle_ = 1;
    struct Request {
        std::string scene;
        int buildIndex;
    };
    std::vector<Request> requests_;
    std::vector<std::shared_ptr<AsyncOperation>> loading_;
};

}  // namespace engine
