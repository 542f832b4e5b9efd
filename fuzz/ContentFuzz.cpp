// Fuzz target for the content loader: one input is a whole small content folder, read and built
// the way the game reads it. Run through tools/run-fuzz.sh.
//
// Input layout: up to four parts split by a line "--8<--": project.json, assets.json, the scene
// scenes/Main.json, and the template templates/Fuzzed.json. Missing parts are left out (a missing
// project.json is itself a case). The shipped templates sit beside the fuzzed one, so scenes taken
// from the shipped content build as they do in the game.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameTypes.h"
#include "platform/bootstrap/Bootstrap.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/SceneBuilder.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSplit = "\n--8<--\n";
const char* const kParts[] = {"project.json", "assets.json", "scenes/Main.json", "templates/Fuzzed.json"};

fs::path& Root() {
    static fs::path root;
    return root;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::RegisterGameTypes();
    Root() = fs::temp_directory_path() / ("ironshift-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(Root());
    fs::create_directories(Root() / "scenes");
    fs::copy(fs::path(IRONSHIFT_CONTENT_DIR) / "templates", Root() / "templates",
             fs::copy_options::recursive);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Root(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    while (parts.size() < std::size(kParts) - 1) {
        const size_t at = input.find(kSplit);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kSplit.size());
    }
    parts.push_back(input);
    for (size_t i = 0; i < std::size(kParts); ++i) {
        const fs::path file = Root() / kParts[i];
        if (i < parts.size())
            WriteFile(file, parts[i]);
        else
            fs::remove(file);
    }

    engine::Engine engine(engine::EngineOptions{.contentRoot = Root().string()});
    engine::Bootstrap(engine);
    engine::SceneManager& scenes = engine.system<engine::SceneManager>();
    if (!scenes.contentLoaded()) return 0;
    std::vector<std::unique_ptr<engine::GameObject>> objects;
    std::string error;
    engine::SceneBuilder::buildSceneFile(engine, "Main", objects, error);
    objects.clear();
    if (engine::ContentTemplate* fuzzed = scenes.assets().findTemplate("Fuzzed", error)) {
        fuzzed->build(engine, objects, error);
    }
    return 0;
}
