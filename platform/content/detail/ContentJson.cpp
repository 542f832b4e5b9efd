/*
 * Reads content files from disk, parses their JSON and vets the names that pick them. Failures
 * come back as return values, with a reason in problem except for a missing file or a refused
 * name.
 */
#include "platform/content/detail/ContentJson.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::detail {

namespace fs = std::filesystem;

ContentRead ReadContentFile(const std::string& path, std::string& text, std::string& problem) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because a missing path may set ec as well and would then count as Failed.
    if (status.type() == fs::file_type::not_found) return ContentRead::Missing;
    if (ec) {
        problem = "cannot be read (" + ec.message() + ")";
        return ContentRead::Failed;
    }
    if (fs::is_directory(status)) {
        problem = "is a folder, not a file";
        return ContentRead::Failed;
    }
    if (!fs::is_regular_file(status)) {
        problem = "is not a regular file";
        return ContentRead::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    // An empty file passes: copying nothing sets the fail bit on bytes, not on in, and text ends
    // up empty.
    if (!in || in.bad()) {
        problem = "cannot be read";
        return ContentRead::Failed;
    }
    text = std::move(bytes).str();
    return ContentRead::Ok;
}

namespace {
// The deepest nesting in the text, counted without parsing, so that nothing recursive ever sees a
// deeper value. Brackets inside strings do not count.
int Nesting(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string. As a
            // whole, [{"a":"]"}] counts as 2 levels.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

bool ParseContent(std::string_view text, nlohmann::json& out, std::string& problem) {
    if (Nesting(text) > kMaxContentNesting) {
        problem = "lists and objects nested deeper than " + std::to_string(kMaxContentNesting) + " levels";
        return false;
    }
    // With exceptions turned off, bad input yields a discarded value instead of a throw.
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        problem = "not valid JSON";
        return false;
    }
    return true;
}

bool IsPlainContentName(std::string_view name) {
    // The explicit length 3 keeps the null character in the set; a plain literal would end before
    // it. Two dots in a row are refused anywhere, so a..b fails while a.b passes.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace engine::detail
