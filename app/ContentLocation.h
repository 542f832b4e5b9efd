#pragma once

#include <filesystem>
#include <string>

namespace app {

// Where the game's content is when no --content is given. An installed game keeps it beside its
// own program, in <prefix>/share/ironshift/content for <prefix>/bin/ironshift, so it runs from any
// directory; a game run from its build folder has none there and uses the source tree's.
std::filesystem::path installedContentFor(const std::filesystem::path& executable);
// The installed folder when it holds a project file, else `builtIn`.
std::string findContentRoot(const std::filesystem::path& executable, const std::string& builtIn);
// This process's program, from /proc/self/exe; empty when that cannot be read.
std::filesystem::path runningExecutable();

}  // namespace app
