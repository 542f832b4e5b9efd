#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::detail {

// Deepest nesting of lists and objects a content file may hold. Real content stays far below it;
// past it a file is refused before anything walks it.
constexpr int kMaxContentNesting = 256;

enum class ContentRead { Ok, Missing, Failed };

// Reads a content file whole. Only regular files are opened: a folder or a pipe in its place is
// an error, never a wait. `problem` follows the file name in the error line.
ContentRead ReadContentFile(const std::string& path, std::string& text, std::string& problem);

// Parses a content file's text; false with `problem` set when it is not JSON or nests too deep.
bool ParseContent(std::string_view text, nlohmann::json& out, std::string& problem);

// Names that content uses to pick a file (templates, scenes): plain file names inside their
// folder, never a path out of it.
bool IsPlainContentName(std::string_view name);

}  // namespace engine::detail
