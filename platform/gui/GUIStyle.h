#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/math/Color.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

// How one kind of immediate-mode control looks.
struct GUIStyle {
    int fontSize = 14;                             // pixels, default 14
    TextAnchor alignment = TextAnchor::UpperLeft;  // text placement in the rectangle, default UpperLeft
    Color textColor = Color::white();              // default white
    Color background = Color::clear();             // fill behind the text, default none

    friend bool operator==(const GUIStyle& a, const GUIStyle& b) {
        return a.fontSize == b.fontSize && a.alignment == b.alignment && a.textColor == b.textColor &&
               a.background == b.background;
    }
};

// Content form: {"fontSize": 30, "alignment": "UpperRight", "textColor": "#FFFFFF", "background": ...};
// keys left out keep their values.
template <>
struct FieldCodec<GUIStyle> : PlainCopy<GUIStyle> {
    static void read(const ContentNode& node, GUIStyle& out, LoadContext& ctx);
};

}  // namespace engine
