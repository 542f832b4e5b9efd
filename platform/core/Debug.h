#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Two channels: the game's debug lines (exact texts, no prefix) and the engine's own errors and
// warnings. Both are kept in memory for tests and may also go to a file and/or stderr.
class LogChannels {
  public:
    enum class Channel { Debug, Error };
    ~LogChannels();

    void write(Channel channel, std::string_view text);
    // One entry per line of a text that lists several problems (a scene's load errors): readers
    // of the channel count and match entries, not lines within them.
    void writeLines(Channel channel, std::string_view text);
    const std::vector<std::string>& debugLines() const { return debug_; }
    const std::vector<std::string>& errorLines() const { return errors_; }
    void clear();

    void setEcho(bool toStderr) { echo_ = toStderr; }
    // Appends the lines of both channels to a file as well; false if it cannot be opened.
    bool openFile(const std::string& path);
    // Lines kept in memory at most per channel (a long game run must not grow without end).
    void setMemoryLimit(std::size_t lines) { limit_ = lines; }

  private:
    void keep(std::vector<std::string>& lines, std::string_view text);
    std::vector<std::string> debug_;
    std::vector<std::string> errors_;
    std::FILE* file_ = nullptr;
    bool echo_ = false;
    std::size_t limit_ = 100'000;
};

class Debug {
  public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);  // engine channel, "warning: " prefix
    static void LogError(std::string_view text);    // engine channel
};

}  // namespace engine
