#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/ContentTemplate.h"
#include "platform/core/Asset.h"

namespace engine {

class ContentObjectReader;
class LoadContext;

// Every named asset of the content: clips, sprites, textures, materials and meshes from
// assets.json, and templates from templates/<name>.json (read when first asked for).
class AssetDatabase {
  public:
    AssetDatabase();
    ~AssetDatabase();

    // Reads assets.json under the content root, if there is one. Errors name file, kind and entry.
    bool load(const std::string& contentRoot, std::vector<std::string>& errors);

    Asset* find(std::type_index kind, std::string_view name);
    template <class T>
    T* find(std::string_view name) {
        return static_cast<T*>(find(typeid(T), name));
    }
    // The template of that name, reading its file the first time; null with an error otherwise.
    ContentTemplate* findTemplate(std::string_view name, std::string& error);
    // Adds an asset made in code (tests, tools); replaces one of the same kind and name.
    void add(std::type_index kind, std::unique_ptr<Asset> asset);
    template <class T>
    T& add(std::unique_ptr<T> asset) {
        T& ref = *asset;
        add(typeid(T), std::move(asset));
        return ref;
    }
    // A template from JSON text; false with an error if the text is not an object description.
    bool addTemplate(std::string name, std::string_view json, std::string& error);
    std::vector<std::string> names(std::type_index kind) const;
    std::vector<std::string> templateFiles() const;  // every template the content has

  private:
    struct Kind {
        std::string key;   // the catalogue in assets.json ("clips")
        std::string name;  // one of them in messages ("clip")
        std::type_index type;
        std::function<std::unique_ptr<Asset>(std::string, ContentObjectReader&)> make;
    };
    template <class T>
    void registerKind();
    using Catalogue = std::map<std::string, std::unique_ptr<Asset>, std::less<>>;
    std::vector<Kind> kinds_;
    std::map<std::type_index, Catalogue> assets_;
    std::string root_;
};

}  // namespace engine
