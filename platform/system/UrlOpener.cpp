#include "platform/system/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace engine {

namespace {

constexpr const char* kDefaultLauncher = "xdg-open";

std::mutex launcherMutex;
std::string launcher = kDefaultLauncher;
std::vector<UrlLaunchFailure> failures;  // guarded by launcherMutex

std::string CurrentLauncher() {
    std::lock_guard lock(launcherMutex);
    return launcher;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string CheckCharacters(std::string_view url) {
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return "the address contains a space or control character";
        if (byte >= 0x80) return "the address contains a non-ASCII character (percent-encode it)";
    }
    return {};
}

bool AllDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// `authority` is what follows "//" up to the path: [user@]host[:port].
std::string CheckAuthority(std::string_view authority) {
    const size_t at = authority.rfind('@');
    std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    std::string_view port;
    if (hostPort.starts_with('[')) {
        const size_t close = hostPort.find(']');
        if (close == std::string_view::npos) return "the address has an unclosed '[' in its host";
        if (close + 1 < hostPort.size() && hostPort[close + 1] != ':') {
            return "the address has text after its bracketed host";
        }
        port = hostPort.substr(std::min(close + 2, hostPort.size()));
        hostPort = hostPort.substr(0, close + 1);
    } else if (const size_t colon = hostPort.find(':'); colon != std::string_view::npos) {
        port = hostPort.substr(colon + 1);
        hostPort = hostPort.substr(0, colon);
    }
    if (hostPort.empty() || hostPort == "[]") return "the address has no host";
    if (!AllDigits(port)) return "the address has a port that is not a number";
    return {};
}

// Returns why the address is refused, or "" when it may be opened.
std::string CheckUrl(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (url.front() == '-') return "the address starts with '-' and would be read as an option";
    if (std::string bad = CheckCharacters(url); !bad.empty()) return bad;
    const size_t colon = url.find(':');
    const std::string_view scheme = url.substr(0, colon);
    if (colon == std::string_view::npos || scheme.empty()) {
        return "the address has no scheme; only http:// and https:// are opened";
    }
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) {
        return "scheme '" + std::string(scheme) + "' is not allowed; only http:// and https:// are opened";
    }
    const std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) return "the address has no host";
    const std::string_view afterSlashes = rest.substr(2);
    return CheckAuthority(afterSlashes.substr(0, afterSlashes.find_first_of("/?#")));
}

// The launcher gets a clean start: no inherited descriptors but the standard output and error,
// default signal handling, and its own process group so a Ctrl+C meant for the game spares it.
bool Spawn(const std::string& program, const std::string& url, pid_t& pid, std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string argument0 = program;
    std::string argument1 = url;
    char* argv[] = {argument0.data(), argument1.data(), nullptr};
    const int code = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (code == 0) return true;
    error = "cannot start '" + program + "': " + std::strerror(code);
    return false;
}

// The launcher may run for a while (some stay until the browser closes); a detached thread
// collects it so it never lingers as a zombie, without touching the game's SIGCHLD handling. A
// launcher that ends in failure found nothing to open the address with: that is kept for the game.
void ReapLater(pid_t pid, std::string program, std::string url) {
    try {
        std::thread([pid, program = std::move(program), url = std::move(url)] {
            int status = 0;
            pid_t done = -1;
            while ((done = waitpid(pid, &status, 0)) == -1 && errno == EINTR) {
            }
            if (done != pid) return;
            std::string why;
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                why = "'" + program + "' ended with code " + std::to_string(WEXITSTATUS(status));
            else if (WIFSIGNALED(status))
                why = "'" + program + "' was stopped by signal " + std::to_string(WTERMSIG(status));
            if (why.empty()) return;
            std::lock_guard lock(launcherMutex);
            failures.push_back({url, why});
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child stays a zombie until the game exits, which is harmless.
    }
}

}  // namespace

bool OpenUrl(std::string_view url, std::string& error) {
    if (std::string refused = CheckUrl(url); !refused.empty()) {
        error = refused;
        return false;
    }
    const std::string program = CurrentLauncher();
    pid_t pid = 0;
    if (!Spawn(program, std::string(url), pid, error)) return false;
    ReapLater(pid, program, std::string(url));
    return true;
}

std::vector<UrlLaunchFailure> TakeUrlLaunchFailures() {
    std::lock_guard lock(launcherMutex);
    return std::exchange(failures, {});
}

void SetUrlLauncher(std::string program) {
    std::lock_guard lock(launcherMutex);
    launcher = program.empty() ? std::string(kDefaultLauncher) : std::move(program);
}

}  // namespace engine
