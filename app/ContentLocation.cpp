/*
 * Picks the content folder by going up from the program's own path, with the built-in folder as
 * the fallback.
 */
#include "app/ContentLocation.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

fs::path installedContentFor(const fs::path& executable) {
    return executable.parent_path().parent_path() / "share" / "ironshift" / "content";
}

std::string findContentRoot(const fs::path& executable, const std::string& builtIn) {
    if (executable.empty()) return builtIn;
    const fs::path installed = installedContentFor(executable);
    std::error_code ec;
    // With an error_code a failed lookup counts as no file instead of throwing, so builtIn is
    // returned.
    return fs::is_regular_file(installed / "project.json", ec) ? installed.string() : builtIn;
}

fs::path runningExecutable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

}  // namespace app
