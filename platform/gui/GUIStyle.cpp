/*
 * Reads a style from a content object by passing each known key to its field's own codec; anything
 * but an object is reported and leaves the style as it was.
 */
#include "platform/gui/GUIStyle.h"

#include <string>

#include "platform/core/ContentNode.h"

namespace engine {

void FieldCodec<GUIStyle>::read(const ContentNode& node, GUIStyle& out, LoadContext& ctx) {
    if (!node.isObject())
        return ctx.error(
            "expected a style {\"fontSize\", \"alignment\", \"textColor\", \"background\"}, got " +
            node.brief());
    // Walking the keys present, rather than the four fields, is what lets a misspelt one such as
    // "fontsize" be reported.
    for (const std::string& key : node.keys()) {
        ContentNode value = node.member(key);
        if (key == "fontSize")
            FieldCodec<int>::read(value, out.fontSize, ctx);
        else if (key == "alignment")
            FieldCodec<TextAnchor>::read(value, out.alignment, ctx);
        else if (key == "textColor")
            FieldCodec<Color>::read(value, out.textColor, ctx);
        else if (key == "background")
            FieldCodec<Color>::read(value, out.background, ctx);
        else
            ctx.error("unknown style key '" + key +
                      "' (a style has: fontSize, alignment, textColor, background)");
    }
}

}  // namespace engine
