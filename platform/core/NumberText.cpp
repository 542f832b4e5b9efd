/*
 * Formats a float through std::to_chars, which ignores the locale and writes no terminator.
 */
#include "platform/core/NumberText.h"

#include <charconv>

namespace engine {

std::string NumberText(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

}  // namespace engine
