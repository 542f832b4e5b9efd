/*
 * Keeps one active scene and replaces it on request. The static calls find the current engine's
 * manager, check the name or index against the project's build list and then just queue: plain
 * loads in requests_, background loads in loading_. applyPending, run from afterDestruction, tries
 * at most one switch per call and hands it to switchTo, which builds the new objects before the
 * old scene is unloaded. loadNow and newEmptyScene skip the queues and act at once.
 */
#include "platform/content/SceneManager.h"

#include "platform/content/SceneBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    // Handles count up from 1, since Scene::IsValid treats 0 as no scene. This placeholder takes 1
    // and stays active when there is no content root or loading fails.
    active_ = Scene{"Untitled", -1, nextHandle_++};
    engine_.setActiveSceneHandle(active_.handle);
    const std::string& root = engine_.options().contentRoot;
    if (root.empty()) return;
    std::string error;
    // Assets are loaded only after the project was; if the project fails, contentLoaded_ keeps its
    // initial false.
    if (project_.load(root, error))
        contentLoaded_ = assets_.load(root, contentErrors_);
    else
        contentErrors_.push_back(error);
    for (auto& e : contentErrors_) engine_.log().writeLines(LogChannels::Channel::Error, e);
}

SceneManager::~SceneManager() = default;

namespace {
SceneManager& manager() { return Engine::current().system<SceneManager>(); }
}  // namespace

void SceneManager::LoadScene(std::string_view name) {
    SceneManager& m = manager();
    int index = m.resolveName(name, "LoadScene");
    if (index >= 0) m.request(std::string(name), index);
}

void SceneManager::LoadScene(int buildIndex) {
    SceneManager& m = manager();
    int index = m.resolveIndex(buildIndex, "LoadScene");
    // sceneAt holds a name here because resolveIndex has just tested the same index.
    if (index >= 0) m.request(*m.project_.sceneAt(index), index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    SceneManager& m = manager();
    auto op = std::make_shared<AsyncOperation>();
    int index = m.resolveIndex(buildIndex, "LoadSceneAsync");
    // A failed lookup still gives the caller an operation rather than null, but it never enters
    // loading_, so its progress stays 0.
    if (index < 0) {
        op->failed_ = true;
        return op;
    }
    op->scene = *m.project_.sceneAt(index);
    op->buildIndex = index;
    m.loading_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = manager().resolveName(name, "LoadSceneAsync");
    if (index < 0) {
        auto op = std::make_shared<AsyncOperation>();
        op->failed_ = true;
        return op;
    }
    return LoadSceneAsync(index);
}

Scene SceneManager::GetActiveScene() { return manager().active_; }

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(manager().project_.buildList().size());
}

int SceneManager::resolveIndex(int buildIndex, const char* call) {
    if (project_.sceneAt(buildIndex)) return buildIndex;
    engine_.log().write(LogChannels::Channel::Error,
                        std::string(call) + ": no scene at build index " + std::to_string(buildIndex));
    return -1;
}

int SceneManager::resolveName(std::string_view name, const char* call) {
    int index = project_.buildIndexOf(name);
    if (index < 0)
        engine_.log().write(LogChannels::Channel::Error, std::string(call) + ": scene '" + std::string(name) +
                                                             "' is not in the build list");
    return index;
}

void SceneManager::request(std::string scene, int buildIndex) {
    requests_.push_back({std::move(scene), buildIndex});
}

void SceneManager::applyPending() {
    // Background loads reach 0.9 one frame after they were asked for and switch once allowed.
    for (size_t i = 0; i < loading_.size(); ++i) {
        // Copies the shared pointer: loading_.clear() below drops the list's own reference, and op
        // is still read and written after the switch.
        auto op = loading_[i];
        if (op->progress_ < 0.9f) {
            op->progress_ = 0.9f;
            continue;
        }
        // A held load is passed over, so a later one in the list, or a plain request, can still
        // switch in this call.
        if (!op->allowSceneActivation) continue;
        // A switch ends the other loads and requests of the old scene. Cleared before the switch:
        // those the new scene makes while it wakes must stand.
        loading_.clear();
        requests_.clear();
        std::string error;
        if (switchTo(op->scene, op->buildIndex, error)) {
            op->progress_ = 1.0f;
            op->done_ = true;
        } else {
            op->failed_ = true;
            engine_.log().writeLines(LogChannels::Channel::Error, error);
        }
        return;
    }
    if (requests_.empty()) return;
    Request last = requests_.back();  // the last request of a frame wins
    requests_.clear();                // before the switch, as above
    std::string error;
    if (!switchTo(last.scene, last.buildIndex, error))
        engine_.log().writeLines(LogChannels::Channel::Error, error);
}

bool SceneManager::loadNow(std::string_view name, std::string& error) {
    // Looks the name up directly instead of through resolveName, which would log the failure; here
    // the message goes back to the caller.
    int index = project_.buildIndexOf(name);
    if (index < 0) {
        error = "scene '" + std::string(name) + "' is not in the build list";
        return false;
    }
    return switchTo(std::string(name), index, error);
}

void SceneManager::newEmptyScene(std::string name) {
    engine_.unloadScene(active_.handle);
    active_ = Scene{std::move(name), -1, nextHandle_++};
    engine_.setActiveSceneHandle(active_.handle);
}

bool SceneManager::switchTo(const std::string& name, int buildIndex, std::string& error) {
    // Build first: a scene with an error is not loaded at all and the current one stays.
    std::vector<std::unique_ptr<GameObject>> objects;
    if (!SceneBuilder::buildSceneFile(engine_, name, objects, error)) return false;
    // Unloading needs the old handle, so it comes before active_ is overwritten; adopt then gets
    // the new one. A failed build has already returned and used up no handle.
    engine_.unloadScene(active_.handle);
    active_ = Scene{name, buildIndex, nextHandle_++};
    engine_.setActiveSceneHandle(active_.handle);
    engine_.adopt(std::move(objects), active_.handle);
    return true;
}

}  // namespace engine
