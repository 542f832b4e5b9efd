/*
 * Sends text lines to two in-memory channels and, when asked, to stderr and a log file. The static
 * Debug calls go through the current engine's channels, or straight to stderr while no engine
 * exists.
 */
#include "platform/core/Debug.h"

#include "platform/core/Engine.h"

namespace engine {

LogChannels::~LogChannels() {
    if (file_) std::fclose(file_);
}

void LogChannels::keep(std::vector<std::string>& lines, std::string_view text) {
    // A full list loses its older half in one go, so lines are not shifted on each write: at
    // 100,000 lines the next write drops 50,000 and leaves 50,001.
    if (lines.size() >= limit_)
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(lines.size() / 2));
    lines.emplace_back(text);
}

void LogChannels::write(Channel channel, std::string_view text) {
    keep(channel == Channel::Debug ? debug_ : errors_, text);
    if (echo_) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    // Errors too: a log file without them hides what went wrong (a link that never opened).
    if (file_) {
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fputc('\n', file_);
        // Flushed per line, so the lines before a crash are already out of the process.
        std::fflush(file_);
    }
}

void LogChannels::writeLines(Channel channel, std::string_view text) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty()) write(channel, line);
        // Blank lines make no entry: "a\n\nb" gives two. Without a further newline the rest is one
        // line and the loop ends.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

void LogChannels::clear() {
    debug_.clear();
    errors_.clear();
}

bool LogChannels::openFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

namespace {
void write(LogChannels::Channel channel, std::string_view text) {
    if (Engine* e = Engine::currentOrNull())
        e->log().write(channel, text);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}
}  // namespace

void Debug::Log(std::string_view text) { write(LogChannels::Channel::Debug, text); }
void Debug::LogWarning(std::string_view text) {
    write(LogChannels::Channel::Error, "warning: " + std::string(text));
}
void Debug::LogError(std::string_view text) { write(LogChannels::Channel::Error, text); }

}  // namespace engine
