#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextRun.h"

namespace engine {

// A label on a canvas. With rich text on, colour and style tags in the text split it into runs.
class Text final : public Graphic {
  public:
    std::string text;                              // what it says, tags included, default empty
    int fontSize = 14;                             // points (canvas units), default 14
    TextAnchor alignment = TextAnchor::UpperLeft;  // default UpperLeft
    bool richText = true;                          // read tags in text, default true

    static void describe(Describe<Text>& d);

    // The text as drawn: one run per style, coloured by tags over the text's own colour.
    std::vector<TextRun> runs() const;
    // The text without its tags.
    std::string plainText() const;
};

}  // namespace engine
