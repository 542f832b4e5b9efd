#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/TextRun.h"

namespace engine {

// Splits text with style tags into runs for drawing:
//   <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red> ... </color>, <b>...</b>, <i>...</i>,
//   <size=20>...</size>.
// Tags nest. A tag that is not well formed, or a closing tag with nothing open, is shown as written.
// An opening tag left open runs to the end. A run's colour is the tag's colour with its alpha
// multiplied by the base alpha, so fading a text fades its coloured parts too.
class RichText {
  public:
    static std::vector<TextRun> Parse(std::string_view text, Color base);
    // The text with its tags taken out (what is drawn, without styles).
    static std::string Strip(std::string_view text);
};

}  // namespace engine
