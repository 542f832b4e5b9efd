#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens an http:// or https:// address with the desktop's launcher, started directly (no shell)
// with the address as its one argument, and not waited for. Other schemes, a missing host, spaces,
// control or non-ASCII characters and a leading '-' are refused. Returns false with `error` set when
// the address is refused or the launcher cannot be started.
bool OpenUrl(std::string_view url, std::string& error);

// A launcher OpenUrl started that ended in failure (it found no browser), with why.
struct UrlLaunchFailure {
    std::string url;
    std::string why;
};
// The failures reported since the last call, oldest first; safe from any thread.
std::vector<UrlLaunchFailure> TakeUrlLaunchFailures();

// The program OpenUrl starts, looked up in PATH unless it holds a '/'; empty restores "xdg-open".
void SetUrlLauncher(std::string program);

}  // namespace engine
