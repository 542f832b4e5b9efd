// The game itself on an ES 3.0 context: `--gles` draws the level, its UI and minimap as the
// desktop context does, picture for picture.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Runs the game with the arguments, this process's environment plus `extraEnvironment`
// ("NAME=value" entries), and its stdout and stderr collected.
app::test::GameProcessResult runGame(const fs::path& dir, std::vector<std::string> args,
                                     std::vector<std::string> extraEnvironment = {}) {
    args.insert(args.begin(), IRONSHIFT_EXE);
    return app::test::RunProcess(std::move(args), dir / "output.txt", std::move(extraEnvironment));
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

Picture readPng(const fs::path& path) {
    Picture picture;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
    if (data != nullptr) {
        picture.rgb.assign(data.get(), data.get() + static_cast<size_t>(picture.width) * picture.height * 3);
    }
    return picture;
}

class GlesGame : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ironshift-gles-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::vector<std::string> shotArguments(const std::string& name, int frames) const {
        return {"--scene",      "Level",
                "--frames",     std::to_string(frames),
                "--screenshot", (dir_ / (name + ".png")).string(),
                "--prefs",      (dir_ / (name + ".db")).string(),
                "--log",        (dir_ / (name + ".log")).string()};
    }

    // A screenshot of the level after a second of play; the content is the one the game finds by
    // itself.
    Picture shot(const std::string& name, bool gles) {
        const fs::path file = dir_ / (name + ".png");
        std::vector<std::string> args = shotArguments(name, 60);
        if (gles) args.push_back("--gles");
        const app::test::GameProcessResult run = runGame(dir_, args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // Mesa's desktop contexts report "4.5 (Core Profile) ...".
        const bool drewWithEs = run.output.find("drawing with OpenGL ES 3.") != std::string::npos;
        EXPECT_EQ(drewWithEs, gles) << run.output;
        EXPECT_NE(run.output.find("ironshift: wrote " + file.string()), std::string::npos) << run.output;
        return readPng(file);
    }

    fs::path dir_;
};

TEST_F(GlesGame, LevelLooksTheSameThroughAnEsContext) {
    const Picture desktop = shot("desktop", false);
    const Picture es = shot("es", true);
    ASSERT_EQ(desktop.width, 1280);
    ASSERT_EQ(desktop.height, 720);
    ASSERT_EQ(es.width, desktop.width);
    ASSERT_EQ(es.height, desktop.height);
    constexpr int kTolerance = 6;
    size_t off = 0;
    for (size_t i = 0; i < desktop.rgb.size(); i += 3) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(desktop.rgb[i + c] - es.rgb[i + c]));
        if (worst > kTolerance) ++off;
    }
    const size_t pixels = desktop.rgb.size() / 3;
    EXPECT_LE(off, pixels / 500) << off << " of " << pixels << " pixels differ";
}

// Mesa's version overrides stand in for a machine that lacks desktop GL 3.3, or ES 3.0 as well.
TEST_F(GlesGame, WithoutDesktopGlTheGameFallsBackToEsAndSaysSoWhenThatIsMissingToo) {
    const app::test::GameProcessResult esOnly =
        runGame(dir_, shotArguments("es_only", 2), {"MESA_GL_VERSION_OVERRIDE=3.0"});
    EXPECT_EQ(esOnly.exitCode, 0) << esOnly.output;
    EXPECT_NE(esOnly.output.find("drawing with OpenGL ES 3."), std::string::npos) << esOnly.output;

    const app::test::GameProcessResult neither =
        runGame(dir_, shotArguments("neither", 2),
                {"MESA_GL_VERSION_OVERRIDE=3.0", "MESA_GLES_VERSION_OVERRIDE=2.0"});
    EXPECT_EQ(neither.exitCode, 1) << neither.output;
    EXPECT_NE(neither.output.find("OpenGL 3.3 core"), std::string::npos) << neither.output;
    EXPECT_NE(neither.output.find("nor ES: window: cannot create an OpenGL ES 3.0 context"),
              std::string::npos)
        << neither.output;
}

}  // namespace
