/*
 * Reads the project settings from project.json and answers lookups on them: scene to build index
 * and back, whether a tag is known, layer name to number and back. Before load has run, the
 * lookups see only the default tags and layers and an empty build list; the file's tags and layers
 * are added over those defaults. Wrong JSON types are caught in one place at the end of load,
 * while range checks write their own messages.
 */
#include "platform/content/Project.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/content/detail/ContentJson.h"
#include "platform/core/ContentNode.h"

namespace engine {

bool Project::load(const std::string& contentRoot, std::string& error) {
    root_ = contentRoot;
    const std::string file = contentRoot + "/project.json";
    std::string text;
    std::string problem;
    switch (detail::ReadContentFile(file, text, problem)) {
        case detail::ContentRead::Ok:
            break;
        case detail::ContentRead::Missing:
            error = file + ": cannot be read";
            return false;
        case detail::ContentRead::Failed:
            error = file + ": " + problem;
            return false;
    }
    nlohmann::json doc;
    if (!detail::ParseContent(text, doc, problem)) {
        error = file + ": " + problem;
        return false;
    }
    if (!doc.is_object()) {
        error = file + ": not valid JSON";
        return false;
    }
    // at() throws when "scenes" is absent and get throws on a wrong type; the catch below turns
    // both into an error that names the file.
    try {
        scenes_ = doc.at("scenes").get<std::vector<std::string>>();
        for (const std::string& scene : scenes_) {
            if (!detail::IsPlainContentName(scene)) {
                error = file + ": scene " + nlohmann::json(scene).dump() +
                        " is not a plain file name inside scenes/";
                return false;
            }
        }
        if (doc.contains("tags"))
            for (auto& tag : doc["tags"].get<std::vector<std::string>>())
                if (!isTag(tag)) tags_.push_back(tag);
        if (doc.contains("layers"))
            for (auto& [name, index] : doc["layers"].items()) {
                // Read as an unsigned value, a negative or huge number would wrap into the range.
                const bool inRange = index.is_number_unsigned() && index.get<unsigned long long>() <= 31;
                // -0 parses as a signed integer, so it fails the unsigned test above and is let
                // through here. -1 fails both tests, and so does 3.0, which is a float.
                const bool zero = index.is_number_integer() && index.get<long long>() == 0;
                if (!inRange && !zero) {
                    error = file + ": layer '" + name + "' must be 0 to 31 (a whole number), got " +
                            ContentNode(&index).brief();
                    return false;
                }
                // An existing name is overwritten: {"Water": 9} moves Water from 4 to 9.
                layers_[name] = static_cast<int>(index.get<long long>());
            }
        if (doc.contains("ads")) {
            const nlohmann::json& ads = doc["ads"];
            if (!ads.is_object()) {
                error = file + ": ads must be an object, got " + ContentNode(&ads).brief();
                return false;
            }
            for (auto& [name, value] : ads.items()) {
                // A setting is known only by being named here. One the file leaves out stays
                // unset.
                std::optional<float>* field =
                    name == "interstitialStartDelay"    ? &adPacing_.interstitialStartDelay
                    : name == "interstitialMinInterval" ? &adPacing_.interstitialMinInterval
                                                        : nullptr;
                if (field == nullptr) {
                    error = file + ": ads has no setting '" + name + "'";
                    return false;
                }
                // is_number comes first because get<double> throws on a string, and the message
                // would then no longer name the setting.
                const bool seconds = value.is_number() && std::isfinite(value.get<double>()) &&
                                     value.get<double>() >= 0.0 && value.get<double>() <= 1e9;
                if (!seconds) {
                    error = file + ": ads." + name + " must be seconds, 0 or more, got " +
                            ContentNode(&value).brief();
                    return false;
                }
                *field = value.get<float>();
            }
        }
    } catch (const nlohmann::json::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    return true;
}

// A scene listed twice gives its first position.
int Project::buildIndexOf(std::string_view scene) const {
    auto it = std::find(scenes_.begin(), scenes_.end(), scene);
    return it == scenes_.end() ? -1 : static_cast<int>(it - scenes_.begin());
}

// The pointer goes into scenes_, so it holds only until the next load replaces the list.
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

// The map is sorted by name, so if Bosses and Enemies are both 8, layer 8 gives "Bosses". A number
// without a name comes back as digits, such as "3".
std::string Project::layerName(int layer) const {
    for (auto& [name, index] : layers_)
        if (index == layer) return name;
    return std::to_string(layer);
}

}  // namespace engine
