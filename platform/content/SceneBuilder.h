#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LoadContext.h"

namespace engine {

class AssetDatabase;
class Engine;
class GameObject;
class Project;
class ContentTemplate;

// Builds objects from content descriptions without bringing them to life, so that a scene with
// any error is dropped whole. The engine adopts what it built.
class SceneBuilder final : public LoadContext {
  public:
    // Most objects one scene or one template copy may make, templates included: far above any
    // level, low enough that templates copying each other many times fail fast instead of filling
    // the memory.
    static constexpr size_t kMaxObjects = 200000;

    SceneBuilder(AssetDatabase& assets, const Project& project, std::string file);
    ~SceneBuilder() override;

    // Builds a scene document {"objects": [...]}. On success `out` holds every object, parents first.
    bool buildScene(const void* document, std::vector<std::unique_ptr<GameObject>>& out);
    bool buildTemplate(const ContentTemplate& source, std::vector<std::unique_ptr<GameObject>>& out);
    // Every problem found, one per line, each naming file, object, component and field.
    std::string errorText() const;
    const std::vector<std::string>& errors() const { return errors_; }

    static bool buildTemplate(Engine& engine, const ContentTemplate& source,
                              std::vector<std::unique_ptr<GameObject>>& out, std::string& error);
    // Reads scenes/<name>.json under the content root and builds it.
    static bool buildSceneFile(Engine& engine, std::string_view sceneName,
                               std::vector<std::unique_ptr<GameObject>>& out, std::string& error);

    void error(std::string_view message) override;
    void deferReference(std::string path, std::function<std::string(GameObject&)> bind) override;
    Asset* findAsset(std::type_index kind, std::string_view kindName, std::string_view name) override;

  private:
    struct Place {
        std::string file, object, component, field;
        std::string text() const;
    };
    struct Pending {
        std::string path;
        std::function<std::string(GameObject&)> bind;
        Place where;
        GameObject* scope;  // a template instance's root, or null for the scene's roots
    };
    GameObject* buildObject(const void* spec, GameObject* parent, int depth);
    GameObject* buildFromTemplate(const void* spec, GameObject* parent, int depth);
    void checkObjectKeys(const void* spec);
    void applyObjectKeys(const void* spec, GameObject& object, bool fromTemplate);
    void applyComponents(const void* spec, GameObject& object);
    void buildChildren(const void* spec, GameObject& object, int depth);
    // Resolves the references deferred since the given one, in order.
    void resolveReferences(size_t first = 0);
    GameObject* findInScope(std::string_view path, GameObject* scope, std::string& problem) const;
    static GameObject* findBelow(GameObject& from, std::string_view path, std::string_view fullPath,
                                 std::string& problem);
    bool finish(std::vector<std::unique_ptr<GameObject>>& out);

    AssetDatabase& assets_;
    const Project& project_;
    Place place_;
    GameObject* scope_ = nullptr;       // where references being read resolve
    bool templateRootPending_ = false;  // the next object built is a template's root
    bool overLimit_ = false;            // kMaxObjects was reached; nothing more is built
    std::vector<std::unique_ptr<GameObject>> built_;
    std::vector<GameObject*> sceneRoots_;
    std::vector<Pending> pending_;
    std::vector<std::string> errors_;
    std::vector<std::string> templateStack_;
};

}  // namespace engine
