#include "platform/content/Project.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

bool Project::load(const std::string& contentRoot, std::string& error) {
    root_ = contentRoot;
    const std::string file = contentRoot + "/project.json";
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file + ": not valid JSON";
        return false;
    }
    try {
        scenes_ = doc.at("scenes").get<std::vector<std::string>>();
        if (doc.contains("tags"))
            for (auto& tag : doc["tags"].get<std::vector<std::string>>())
                if (!isTag(tag)) tags_.push_back(tag);
        if (doc.contains("layers"))
            for (auto& [name, index] : doc["layers"].items()) {
                int layer = index.get<int>();
                if (layer < 0 || layer > 31) {
                    error = file + ": layer '" + name + "' must be 0 to 31";
                    return false;
                }
                layers_[name] = layer;
            }
    } catch (const nlohmann::json::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    return true;
}

int Project::buildIndexOf(std::string_view scene) const {
    auto it = std::find(scenes_.begin(), scenes_.end(), scene);
    return it == scenes_.end() ? -1 : static_cast<int>(it - scenes_.begin());
}

const std::string* Project::sceneAt(int index) const {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) return nullptr;
    return &scenes_[static_cast<size_t>(index)];
}

bool Project::isTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

std::optional<int> Project::layerNamed(std::string_view name) const {
    auto it = layers_.find(name);
    if (it == layers_.end()) return std::nullopt;
    return it->second;
}

std::string Project::layerName(int layer) const {
    for (auto& [name, index] : layers_)
        if (index == layer) return name;
    return std::to_string(layer);
}

}  // namespace engine
