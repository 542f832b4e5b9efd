#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/Application.h"
#include "platform/system/UrlOpener.h"
#include "support/TestEngine.h"

using engine::Application;
namespace fs = std::filesystem;

namespace {

// Points the URL launcher at a script that writes the address it was given to a file.
class ApplicationTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ironshift-openurl-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const fs::path script = dir_ / "launcher.sh";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened().string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        engine::SetUrlLauncher(script.string());
    }
    void TearDown() override {
        engine::SetUrlLauncher("");
        fs::remove_all(dir_);
    }
    fs::path opened() const { return dir_ / "opened.txt"; }
    // Every address the launcher got, one a line. It is not waited for: give it a moment to write.
    std::string waitForOpened(const std::string& last) const {
        std::string text;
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
    Application::OpenURL("https://example.com/after");
    EXPECT_EQ(waitForOpened("https://example.com/after"), "https://example.com/after\n")
        << "only the accepted one reached the launcher";
}

TEST_F(ApplicationTest, AcceptedAddressGoesToTheLauncherWithoutAnError) {
    Application::OpenURL("http://example.com/page?q=1&r=2");
    EXPECT_EQ(waitForOpened("http://example.com/page?q=1&r=2"), "http://example.com/page?q=1&r=2\n");
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(ApplicationTest, QuitStopsRunFor) {
    Application::Quit();
    runFor(1.0);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().clock().frameCount(), 0);
}

}  // namespace
