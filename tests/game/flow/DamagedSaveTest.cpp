/*
 * Writes plain text where the preferences database belongs, starts a full engine on it, then
 * checks the log, the stored values and the directory in turn. The order matters: the error count
 * taken right after start-up is the baseline for the one taken after play.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/GameTypes.h"
#include "platform/bootstrap/Bootstrap.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// A save file that is not a database at all: the game starts fresh, says so once, and plays on.
TEST(DamagedSave, TheGameStartsFreshWithOneClearLineAndGoesOn) {
    // The process id keeps simultaneous runs apart; clearing the directory first stops leftovers
    // from an earlier run with the same id from being counted below.
    const fs::path dir = fs::temp_directory_path() / ("ironshift-damaged-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path save = dir / "prefs.db";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // engine opens the path.
    std::ofstream(save) << "this is not a save file, it is a shopping list: bolts, oil, paint";

    game::RegisterGameTypes();
    engine::EngineOptions options;
    options.contentRoot = IRONSHIFT_CONTENT_DIR;
    options.prefsPath = save.string();
    engine::Engine engine(options);
    engine::Bootstrap(engine);

    // Fatal on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(engine.log().errorLines().size(), 1u);
    const std::string& line = engine.log().errorLines().front();
    EXPECT_NE(line.find(save.string()), std::string::npos) << line;
    EXPECT_NE(line.find("damaged"), std::string::npos) << line;

    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerCash"), 0);  // fresh store
    std::string error;
    ASSERT_TRUE(engine.system<engine::SceneManager>().loadNow("MainMenu", error)) << error;
    engine.runFor(1.0, 0.02);
    engine::PlayerPrefs::SetInt("PlayerCash", 200);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerCash"), 200);
    // Still the one line from start-up: loading the menu, running it and writing a value added
    // none.
    EXPECT_EQ(engine.log().errorLines().size(), 1u);

    int asideFiles = 0;
    // Only the file name is searched, since the directory's own name contains "damaged" and would
    // make every entry match.
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find("damaged") != std::string::npos) ++asideFiles;
    EXPECT_EQ(asideFiles, 1) << "the damaged file is kept aside, not deleted";
    fs::remove_all(dir);
}

}  // namespace
