#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How often the ad service may show interstitials, where the project sets it; unset keeps the
// service's own defaults.
struct AdPacing {
    std::optional<float> interstitialStartDelay;   // s from the start of the run before the first
    std::optional<float> interstitialMinInterval;  // s from one interstitial's opening to the next
};

// The content's project settings: the build list of scenes, the known tags, the layer names and the
// ads' pacing.
class Project {
  public:
    // Reads project.json in the content root; on failure returns false with a message.
    bool load(const std::string& contentRoot, std::string& error);

    const std::vector<std::string>& buildList() const { return scenes_; }
    int buildIndexOf(std::string_view scene) const;  // -1 when not in the build list
    const std::string* sceneAt(int index) const;
    bool isTag(std::string_view tag) const;
    std::optional<int> layerNamed(std::string_view name) const;
    std::string layerName(int layer) const;
    const std::string& root() const { return root_; }
    const AdPacing& adPacing() const { return adPacing_; }

  private:
    std::string root_;
    std::vector<std::string> scenes_;
    AdPacing adPacing_;
    std::vector<std::string> tags_{"Untagged", "MainCamera"};
    std::map<std::string, int, std::less<>> layers_{
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
};

}  // namespace engine
