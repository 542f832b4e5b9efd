#pragma once

#include <string>

#include "platform/assets/Texture.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

enum class GuiCommandKind { Label, Button, Box, Texture };

// One thing an immediate-mode GUI pass drew, in drawing order.
struct GuiCommand {
    GuiCommandKind kind = GuiCommandKind::Label;
    Rect rect;                               // GUI pixels, origin top-left, y down
    std::string text;                        // label, button or box caption
    Ref<Texture> texture;                    // for Texture
    Color color = Color::white();            // GUI colour at the time; tints textures, default white
    Color textColor = Color::white();        // style text colour x GUI colour x content colour
    Color backgroundColor = Color::clear();  // style background x GUI colour x background colour
    int fontSize = 14;                       // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool enabled = true;   // GUI enabled when drawn (a disabled button cannot be pressed)
    bool pressed = false;  // a button that reported a press in this pass
};

}  // namespace engine
