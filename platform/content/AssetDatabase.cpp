/*
 * Keeps named assets in one catalogue per kind, filled from assets.json, and reads object
 * templates from the templates folder when they are first asked for. The constructor fixes the
 * kinds and their order; load walks them in that order, so an asset can name assets of earlier
 * kinds. find passes template requests to findTemplate, which keeps what it reads in the same
 * catalogues. Template files are found only after load has set the root.
 */
#include "platform/content/AssetDatabase.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/AudioClip.h"
#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/content/detail/ContentJson.h"
#include "platform/core/ContentNode.h"
#include "platform/core/ContentObjectReader.h"
#include "platform/core/LoadContext.h"

namespace engine {

namespace {
// Asset properties may name other assets (a sprite's texture) but never objects.
class AssetContext : public LoadContext {
  public:
    AssetContext(AssetDatabase& db, std::vector<std::string>& errors) : db_(db), errors_(errors) {}
    std::string where;
    void error(std::string_view message) override { errors_.push_back(where + ": " + std::string(message)); }
    void deferReference(std::string, std::function<std::string(GameObject&)>) override {
        error("assets cannot point at objects");
    }
    // Looks in the database while it is still being filled, so a name from a kind loaded later
    // counts as missing.
    Asset* findAsset(std::type_index kind, std::string_view kindName, std::string_view name) override {
        Asset* found = db_.find(kind, name);
        if (!found) error("no " + std::string(kindName) + " named '" + std::string(name) + "'");
        return found;
    }

  private:
    AssetDatabase& db_;
    std::vector<std::string>& errors_;
};
}  // namespace

// T supplies its key in assets.json, its name for messages, a constructor from a name and
// load(reader); kinds_ keeps these with a maker that hides T. The order of the calls is the load
// order.
template <class T>
void AssetDatabase::registerKind() {
    kinds_.push_back(
        {T::kCatalogueKey, T::kKindName, typeid(T), [](std::string name, ContentObjectReader& p) {
             auto asset = std::make_unique<T>(std::move(name));
             asset->load(p);
             return std::unique_ptr<Asset>(std::move(asset));
         }});
}

AssetDatabase::AssetDatabase() {
    // Textures come before sprites, which name them.
    registerKind<Texture>();
    registerKind<Sprite>();
    registerKind<Material>();
    registerKind<Mesh>();
    registerKind<AudioClip>();
}

AssetDatabase::~AssetDatabase() = default;

bool AssetDatabase::load(const std::string& contentRoot, std::vector<std::string>& errors) {
    root_ = contentRoot;
    const std::string file = contentRoot + "/assets.json";
    std::string text;
    std::string problem;
    switch (detail::ReadContentFile(file, text, problem)) {
        case detail::ContentRead::Ok:
            break;
        case detail::ContentRead::Missing:
            // Content without assets.json is valid. root_ is already set, so its templates can
            // still be found.
            return true;
        case detail::ContentRead::Failed:
            errors.push_back(file + ": " + problem);
            return false;
    }
    nlohmann::json doc;
    if (!detail::ParseContent(text, doc, problem)) {
        errors.push_back(file + ": " + problem);
        return false;
    }
    if (!doc.is_object()) {
        errors.push_back(file + ": not valid JSON");
        return false;
    }
    // errors may arrive with earlier entries, so success means none were added here: 2 before and
    // 3 after gives false.
    size_t before = errors.size();
    AssetContext ctx(*this, errors);
    for (auto& [key, entries] : doc.items()) {
        bool known = false;
        for (auto& kind : kinds_) known = known || kind.key == key;
        if (!known) errors.push_back(file + ": unknown asset kind '" + key + "'");
    }
    for (auto& kind : kinds_) {
        if (!doc.contains(kind.key)) continue;
        for (auto& [name, props] : doc[kind.key].items()) {
            ctx.where = file + ": " + kind.key + " '" + name + "'";
            ContentNode node(&props);
            ContentObjectReader p(node, ctx, "a " + kind.name);
            // The asset is added even when its fields reported errors, so later ones that name it
            // do not fail as well.
            add(kind.type, kind.make(name, p));
            p.finish();
        }
    }
    return errors.size() == before;
}

Asset* AssetDatabase::find(std::type_index kind, std::string_view name) {
    if (kind == std::type_index(typeid(Template))) {
        std::string ignored;
        return findTemplate(name, ignored);
    }
    auto catalogue = assets_.find(kind);
    if (catalogue == assets_.end()) return nullptr;
    auto it = catalogue->second.find(name);
    return it == catalogue->second.end() ? nullptr : it->second.get();
}

void AssetDatabase::add(std::type_index kind, std::unique_ptr<Asset> asset) {
    std::string name = asset->name;
    // A second asset of the same kind and name takes the first one's place.
    assets_[kind][name] = std::move(asset);
}

namespace {
bool parseTemplate(std::string_view text, const std::string& where, std::shared_ptr<const void>& out,
                   std::string& error) {
    auto doc = std::make_shared<nlohmann::json>();
    std::string problem;
    if (!detail::ParseContent(text, *doc, problem)) {
        error = where + ": " + problem;
        return false;
    }
    if (!doc->is_object()) {
        error = where + ": a template is one object description";
        return false;
    }
    // The pointer hides the JSON type, yet shared_ptr still destroys the document as the type it
    // was made with. out is set only on success.
    out = doc;
    return true;
}
}  // namespace

// The name is not made into a path here, and findTemplate looks in the catalogue before the disk,
// so an added template hides a file of the same name.
bool AssetDatabase::addTemplate(std::string name, std::string_view json, std::string& error) {
    std::shared_ptr<const void> doc;
    if (!parseTemplate(json, "template '" + name + "'", doc, error)) return false;
    add(typeid(Template), std::make_unique<ContentTemplate>(name, "template '" + name + "'", doc));
    return true;
}

ContentTemplate* AssetDatabase::findTemplate(std::string_view name, std::string& error) {
    auto& catalogue = assets_[typeid(Template)];
    if (auto it = catalogue.find(name); it != catalogue.end()) {
        if (auto* found = dynamic_cast<ContentTemplate*>(it->second.get())) return found;
        error = "template '" + std::string(name) + "' was not read from content";
        return nullptr;
    }
    const std::string file = "templates/" + std::string(name) + ".json";
    // Names come from content; keep them to plain file names inside the templates folder.
    if (!detail::IsPlainContentName(name)) {
        error = "no template named '" + std::string(name) + "'";
        return nullptr;
    }
    std::string text;
    std::string problem;
    // With no root the path would begin at /templates, outside the content folder, so the disk is
    // not read.
    const detail::ContentRead read = root_.empty()
                                         ? detail::ContentRead::Missing
                                         : detail::ReadContentFile(root_ + "/" + file, text, problem);
    // A failed lookup stores nothing, so a file that appears later is found by the next call.
    if (read == detail::ContentRead::Missing) {
        error = "no template named '" + std::string(name) + "' (" + file + " not found)";
        return nullptr;
    }
    if (read == detail::ContentRead::Failed) {
        error = file + ": " + problem;
        return nullptr;
    }
    std::shared_ptr<const void> doc;
    if (!parseTemplate(text, file, doc, error)) return nullptr;
    auto made = std::make_unique<ContentTemplate>(std::string(name), file, doc);
    ContentTemplate* result = made.get();
    catalogue[std::string(name)] = std::move(made);
    return result;
}

// For templates this gives only those added or already read; templateFiles lists what is on disk.
std::vector<std::string> AssetDatabase::names(std::type_index kind) const {
    std::vector<std::string> out;
    auto catalogue = assets_.find(kind);
    if (catalogue != assets_.end())
        for (auto& [name, asset] : catalogue->second) out.push_back(name);
    return out;
}

std::vector<std::string> AssetDatabase::templateFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (auto& entry : std::filesystem::directory_iterator(root_ + "/templates", ec))
        if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
    // Directory order is unspecified, so sorting keeps the list stable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
