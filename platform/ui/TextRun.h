#pragma once

#include <string>

#include "platform/math/Color.h"

namespace engine {

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color = Color::white();  // with alpha, default opaque white
    bool bold = false;             // default false
    bool italic = false;           // default false
    int size = 0;                  // font size in points; 0: the text's own, default 0

    friend bool operator==(const TextRun& a, const TextRun& b) {
        return a.text == b.text && a.color == b.color && a.bold == b.bold && a.italic == b.italic &&
               a.size == b.size;
    }
};

}  // namespace engine
