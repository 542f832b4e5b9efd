#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace testing_support {

// A throw-away content root (project.json, scenes/, templates/, assets.json) in the temp folder,
// and an engine started on it. The folder goes when the test ends.
class ContentFolder {
  public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // Writes a file under the root, making folders as needed; relative path like "scenes/A.json".
    void write(const std::string& relativePath, const std::string& text);
    // project.json with this build list plus the given tags and layers (JSON texts, may be empty).
    void writeProject(const std::vector<std::string>& scenes, const std::string& tagsJson = "",
                      const std::string& layersJson = "");
    void writeScene(const std::string& name, const std::string& text) {
        write("scenes/" + name + ".json", text);
    }
    void writeTemplate(const std::string& name, const std::string& text) {
        write("templates/" + name + ".json", text);
    }

    // Starts a fresh engine on the folder (the previous one, if any, goes first).
    engine::Engine& start();
    engine::Engine& engine() { return *engine_; }
    const std::vector<std::string>& errorLines() const { return engine_->log().errorLines(); }
    const std::string& root() const { return rootText_; }

  private:
    std::filesystem::path root_;
    std::string rootText_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
