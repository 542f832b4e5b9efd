/*
 * Offers a label's content as runs for drawing or as bare text. The richText switch decides in
 * both whether tags are parsed or kept as ordinary characters.
 */
#include "platform/ui/Text.h"
#include "platform/core/Describe.h"

#include "platform/ui/RichText.h"

namespace engine {

void Text::describe(Describe<Text>& d) {
    d.inherit<Graphic>();
    d.field("text", &Text::text).field("fontSize", &Text::fontSize).field("alignment", &Text::alignment);
    d.field("richText", &Text::richText);
}

std::vector<TextRun> Text::runs() const {
    if (!richText) {
        // Empty text gives no runs, just as the parser does.
        if (text.empty()) return {};
        return {TextRun{.text = text, .color = color}};
    }
    return RichText::Parse(text, color);
}

std::string Text::plainText() const { return richText ? RichText::Strip(text) : text; }

}  // namespace engine
