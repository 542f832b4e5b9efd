/*
 * Checks OpenUrl by having it run a small shell script and reading what the script logged about
 * its arguments. The fixture writes the script into a temporary folder and names it through
 * SetUrlLauncher, a setting that outlives the single test and is changed again in TearDown.
 * Launches are separate processes that finish in their own time, so tests poll the log until
 * enough lines are there and compare them sorted. Refusals and failed starts are read from the
 * return value and the error text instead.
 */
#include "platform/system/UrlOpener.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using engine::OpenUrl;
using engine::SetUrlLauncher;

namespace {

// A stand-in launcher: appends one line per run, "<argument count> [arg1] [arg2]...".
void WriteLauncher(const fs::path& program, const fs::path& log) {
    // Count and brackets make splitting visible: one argument "a b" is logged as "1 [a b]", two as
    // "2 [a] [b]". The stream is a temporary that closes at the end of this statement, so the
    // script is complete on disk before it is run.
    std::ofstream(program) << "#!/bin/sh\n"
                           << "line=\"$#\"\n"
                           << "for a in \"$@\"; do line=\"$line [$a]\"; done\n"
                           << "printf '%s\\n' \"$line\" >> '" << log.string() << "'\n";
    // A file made by ofstream has no execute permission, and without it the script could not be
    // started.
    fs::permissions(program, fs::perms::owner_all);
}

// A file that does not exist yet gives an empty list, which is what WaitForRuns sees while it
// polls before the first run.
std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Children of this process that have exited but were never collected.
std::vector<pid_t> ZombieChildren() {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only the entries of /proc whose names are all digits are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process may end between the listing and this read. The text is then empty, no ')' is
        // found, and the entry is skipped.
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The command name stands in parentheses and may itself contain spaces or ')', so the
        // search is for the last one. From "42 (a) b) Z 17" the rest is " Z 17": state Z, parent
        // 17.
        const size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(text.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == getpid() && state == "Z") children.push_back(std::stoi(name));
    }
    return children;
}

// Polls every 2 ms for about 5 seconds. The condition is tested before the deadline, so one that
// already holds returns at once without sleeping. The steady clock keeps changes to the system
// time from stretching or cutting the wait.
template <typename Condition>
bool WaitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class UrlOpenerTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "url-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer
        // and not a constant.
        dir_ = mkdtemp(pattern.data());
        launcher_ = dir_ / "launcher";
        log_ = dir_ / "runs.log";
        WriteLauncher(launcher_, log_);
        SetUrlLauncher(launcher_.string());
    }
    void TearDown() override {
        // Later tests in the process would otherwise still point at a script that the next line
        // deletes.
        SetUrlLauncher("");
        fs::remove_all(dir_);
    }

    // Waits for `count` launcher runs and returns their lines, sorted.
    std::vector<std::string> WaitForRuns(size_t count) {
        // The result is ignored on purpose: after a timeout the lines found so far are returned,
        // and the caller's comparison fails and prints them. More lines than asked for are
        // returned as well, so extra runs show up.
        WaitUntil([&] { return Lines(log_).size() >= count; });
        std::vector<std::string> lines = Lines(log_);
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    fs::path dir_;
    fs::path launcher_;
    fs::path log_;
};

TEST_F(UrlOpenerTest, AcceptedAddressesReachTheLauncherAsTheirOnlyArgument) {
    // The mixed-case entries show that the scheme is matched without regard to case while the
    // address is passed on as written, not lowered.
    const std::vector<std::string> urls = {
        "http://example.com",
        "https://example.com/games?id=7#top",
        "HTTPS://EXAMPLE.COM/Path",
        "hTtP://example.com",
        "https://example.com:8443/rate",
        "https://player@example.com/",
        "http://[::1]:8080/",
        "http://192.168.0.1",
    };
    std::vector<std::string> expected;
    for (const std::string& url : urls) {
        std::string error;
        EXPECT_TRUE(OpenUrl(url, error)) << url << ": " << error;
        EXPECT_EQ(error, "");
        expected.push_back("1 [" + url + "]");
    }
    // WaitForRuns sorts its lines, so the expected ones need the same order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(WaitForRuns(urls.size()), expected);
}

TEST_F(UrlOpenerTest, RefusedAddressesSayWhyAndStartNothing) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty"},
        {"file:///etc/passwd", "scheme 'file' is not allowed"},
        {"javascript:alert(1)", "scheme 'javascript' is not allowed"},
        {"ftp://example.com", "scheme 'ftp' is not allowed"},
        {"mailto:someone@example.com", "scheme 'mailto' is not allowed"},
        {"/usr/bin/evil", "no scheme"},
        {"example.com", "no scheme"},
        {"-rf", "would be read as an option"},
        {"--help=https://example.com", "would be read as an option"},
        {"https://", "no host"},
        {"http:///path", "no host"},
        {"https:example.com", "no host"},
        {"https://player@/x", "no host"},
        {"https://:443/", "no host"},
        {"https://example.com:44x3/", "port that is not a number"},
        {"http://[::1/", "unclosed '['"},
        {"https://exa mple.com", "space or control character"},
        {"https://example.com/\n--new-window", "space or control character"},
        {"https://example.com/\t", "space or control character"},
        {std::string("https://example.com/\0x", 22), "space or control character"},
        {"https://example.com/\x7f", "space or control character"},
        {"https://ex\xc3\xa4mple.com", "non-ASCII"},
    };
    for (const auto& [url, why] : cases) {
        std::string error;
        EXPECT_FALSE(OpenUrl(url, error)) << url;
        EXPECT_NE(error.find(why), std::string::npos) << url << ": " << error;
    }
    std::string error;
    // There is no event to wait for when nothing should start, so one good address follows the
    // refused ones. A log that holds only its line shows no run from the others.
    ASSERT_TRUE(OpenUrl("https://example.com/last", error)) << error;
    EXPECT_EQ(WaitForRuns(1), std::vector<std::string>{"1 [https://example.com/last]"});
}

TEST_F(UrlOpenerTest, ShellCharactersArriveUnchangedAsOneArgument) {
    const std::string marker = (dir_ / "ran-a-shell").string();
    // ${IFS} becomes whitespace when a shell expands it, so the embedded commands would create the
    // marker file without the address containing a space, which OpenUrl refuses.
    const std::string url = "https://example.com/a;b&c=$(touch${IFS}" + marker + ")&d='q'\"z\"`touch${IFS}" +
                            marker + "`|e>f<g\\h";
    std::string error;
    ASSERT_TRUE(OpenUrl(url, error)) << error;
    EXPECT_EQ(WaitForRuns(1), std::vector<std::string>{"1 [" + url + "]"});
    // The file would exist if any shell on the way had evaluated the address as a command.
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(UrlOpenerTest, FinishedLauncherLeavesNoZombie) {
    std::string error;
    ASSERT_TRUE(OpenUrl("https://example.com", error)) << error;
    WaitForRuns(1);
    // The script logs its line before it exits, so the process may still be ending here; polling
    // gives it time to exit and be collected.
    EXPECT_TRUE(WaitUntil([] { return ZombieChildren().empty(); }));
}

TEST_F(UrlOpenerTest, MissingLauncherIsAnError) {
    // One program is a full path, the other a bare name to be searched for in PATH. Both failures
    // have to come back from OpenUrl itself, with the program named in the error.
    for (const std::string& program :
         {(dir_ / "no-such-launcher").string(), std::string("ironshift-no-such-launcher")}) {
        SetUrlLauncher(program);
        std::string error;
        EXPECT_FALSE(OpenUrl("https://example.com", error)) << program;
        EXPECT_NE(error.find("cannot start '" + program + "'"), std::string::npos) << error;
    }
}

TEST_F(UrlOpenerTest, DefaultLauncherIsXdgOpenFoundInPath) {
    WriteLauncher(dir_ / "xdg-open", log_);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    // The folder goes in front of the old PATH, so the script named xdg-open is found before an
    // installed one, while the script's own interpreter and tools stay reachable.
    setenv("PATH", (dir_.string() + ":" + saved).c_str(), 1);
    SetUrlLauncher("");
    std::string error;
    const bool opened = OpenUrl("https://example.com/default", error);
    // Restored before the assertion, because a failing ASSERT leaves the test at once and later
    // tests would run with the changed PATH.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(WaitForRuns(1), std::vector<std::string>{"1 [https://example.com/default]"});
}

}  // namespace
