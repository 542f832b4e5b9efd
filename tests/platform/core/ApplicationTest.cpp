/*
 * Checks what happens when the game opens a web address or asks to quit. The fixture replaces the
 * real launcher with a shell script that records its argument, so a test can compare the recorded
 * text with the address it passed in. The launcher runs on its own, so successes are awaited by
 * polling the file, and failures by stepping the engine until an error line appears. A failure
 * must show up as an error line, and the longer test also follows it to the log file and the
 * player's notice.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/NoticeBoard.h"
#include "platform/system/UrlOpener.h"
#include "support/TestEngine.h"

using engine::Application;
namespace fs = std::filesystem;

namespace {

// Points the URL launcher at a script that writes the address it was given to a file.
class ApplicationTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("ironshift-openurl-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const fs::path script = dir_ / "launcher.sh";
        // Appends with >>, so a second launch adds a line instead of hiding the first. The
        // temporary stream closes at the end of the statement, so the script is complete before it
        // can be run.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened().string() << "'\n";
        // A new file is not executable by default, and the script has to be run as a program.
        fs::permissions(script, fs::perms::owner_all);
        engine::SetUrlLauncher(script.string());
    }
    void TearDown() override {
        // The launcher is set through a free function and not held by the fixture, so it is
        // changed before the folder with the script goes away.
        engine::SetUrlLauncher("");
        fs::remove_all(dir_);
    }
    fs::path opened() const { return dir_ / "opened.txt"; }
    // Every address the launcher got, one a line. It is not waited for: give it a moment to write.
    std::string waitForOpened(const std::string& last) const {
        std::string text;
        // Tries for about 5 s (500 times 10 ms) and then returns whatever was read, so callers
        // must compare the result. Searching for the address with its newline keeps a half-written
        // line from counting as done.
        for (int i = 0; i < 500 && text.find(last + "\n") == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(opened());
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        return text;
    }

    fs::path dir_;
};

TEST_F(ApplicationTest, RefusedAddressesAreLoggedAndLaunchNothing) {
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/x",
                             "-https://example.com", "https://exa mple.com"};
    for (const char* url : refused) {
        engine().log().clear();
        Application::OpenURL(url);
        ASSERT_EQ(errorLines().size(), 1u) << url;
        EXPECT_NE(errorLines()[0].find(url), std::string::npos) << errorLines()[0];
    }
    // Sent last as a marker: the exact comparison fails if a refused address has also left a line
    // by the time this one arrives.
    Application::OpenURL("https://example.com/after");
    EXPECT_EQ(waitForOpened("https://example.com/after"), "https://example.com/after\n")
        << "only the accepted one reached the launcher";
}

TEST_F(ApplicationTest, AcceptedAddressGoesToTheLauncherWithoutAnError) {
    // An unquoted & would split a shell command, so the exact match shows that the address arrives
    // as one unchanged argument.
    Application::OpenURL("http://example.com/page?q=1&r=2");
    EXPECT_EQ(waitForOpened("http://example.com/page?q=1&r=2"), "http://example.com/page?q=1&r=2\n");
    EXPECT_TRUE(errorLines().empty());
}

// Without a browser the press must not vanish: the player gets a notice, and the line reaches the
// log file as well as the error channel (which the game echoes to standard error).
TEST_F(ApplicationTest, ALinkNoLauncherCouldOpenIsLoggedToTheFileAndToldToThePlayer) {
    const fs::path logFile = dir_ / "debug.log";
    ASSERT_TRUE(engine().log().openFile(logFile.string()));
    const fs::path failing = dir_ / "no-browser.sh";
    // This launcher does start but reports failure through its exit status, unlike the missing one
    // below.
    std::ofstream(failing) << "#!/bin/sh\nexit 3\n";
    fs::permissions(failing, fs::perms::owner_all);
    struct Case {
        const char* what;
        std::string launcher;
        std::string url;
    };
    const Case cases[] = {
        {"no launcher installed", (dir_ / "missing-launcher").string(), "https://example.com/rate"},
        {"the launcher finds no browser", failing.string(), "https://example.com/more"},
        {"a refused address", "", "file:///etc/passwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SetUrlLauncher(c.launcher);
        // Empties the log so that the check for exactly one error line counts this case alone.
        engine().log().clear();
        Application::OpenURL(c.url);
        // A launcher that gives up does so after the press: the next frames collect it.
        for (int i = 0; i < 500 && errorLines().empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            step();
        }
        ASSERT_EQ(errorLines().size(), 1u);
        EXPECT_NE(errorLines()[0].find(c.url), std::string::npos) << errorLines()[0];
        const auto& notices = engine().system<engine::NoticeBoard>();
        EXPECT_NE(notices.current().find("could not be opened"), std::string::npos) << notices.current();
        std::ifstream in(logFile);
        const std::string logged(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(logged.find(errorLines()[0]), std::string::npos) << "in the log file too";
        // Runs just past the display time, which also leaves the board empty for the next case.
        runFor(engine::NoticeBoard::kDefaultSeconds + 0.1);
        EXPECT_EQ(notices.current(), "") << "the notice goes by itself";
    }
}

TEST_F(ApplicationTest, AnOpenedLinkPostsNoNotice) {
    Application::OpenURL("https://example.com/fine");
    waitForOpened("https://example.com/fine");
    // Steps for about 100 ms after the launch so that a late failure would have time to be
    // collected.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        step();
    }
    EXPECT_TRUE(errorLines().empty());
    EXPECT_EQ(engine().system<engine::NoticeBoard>().current(), "");
}

TEST_F(ApplicationTest, QuitStopsRunFor) {
    Application::Quit();
    runFor(1.0);
    EXPECT_TRUE(engine().quitRequested());
    // Quit came before runFor, so not even one frame may run.
    EXPECT_EQ(engine().clock().frameCount(), 0);
}

}  // namespace
