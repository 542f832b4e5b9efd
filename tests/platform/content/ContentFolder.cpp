/*
 * Builds a content root in the temp folder and runs an engine on it. Callers write the files
 * first, then call start(), and only then use engine() or errorLines(), which dereference a
 * pointer that is null until start() has run.
 */
#include "tests/platform/content/ContentFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <fstream>

namespace testing_support {

namespace {
std::atomic<int> folderCount{0};
}

ContentFolder::ContentFolder() {
    // Unique per process and per folder, so parallel test runs never share one.
    root_ = std::filesystem::temp_directory_path() /
            ("ironshift-content-" + std::to_string(::getpid()) + "-" + std::to_string(folderCount++));
    // Process ids get reused, so a folder left by an earlier run is cleared.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    rootText_ = root_.string();
}

ContentFolder::~ContentFolder() {
    engine_.reset();
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void ContentFolder::write(const std::string& relativePath, const std::string& text) {
    std::filesystem::path file = root_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::trunc);
    out << text;
    // ASSERT_TRUE leaves only write(); the caller carries on.
    ASSERT_TRUE(out.good()) << "cannot write " << file;
}

void ContentFolder::writeProject(const std::vector<std::string>& scenes, const std::string& tagsJson,
                                 const std::string& layersJson) {
    std::string list;
    for (auto& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
    std::string text = "{\"scenes\": [" + list + "]";
    if (!tagsJson.empty()) text += ", \"tags\": " + tagsJson;
    if (!layersJson.empty()) text += ", \"layers\": " + layersJson;
    write("project.json", text + "}");
}

engine::Engine& ContentFolder::start() {
    // Assignment alone would build the new engine before destroying the old.
    engine_.reset();
    engine_ = testing_support::startEngine(engine::EngineOptions{.contentRoot = rootText_});
    return *engine_;
}

}  // namespace testing_support
