#pragma once

#include <string_view>

#include "platform/assets/Texture.h"
#include "platform/core/Ref.h"
#include "platform/gui/GUISkinData.h"
#include "platform/gui/GUIStyle.h"
#include "platform/math/Color.h"
#include "platform/ui/Rect.h"

namespace engine {

class GUISkin;

// Immediate-mode drawing for OnGUI: each call draws one control this frame. Rectangles are pixels
// with the origin at the top-left corner of the screen, y down. Colour, skin and enabled go back to
// their defaults after every frame, so each pass sets what it needs.
class GUI {
  public:
    static void Label(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text, const GUIStyle& style);
    // True in the pass that a press reaches this button (the app's click, or a test's press).
    static bool Button(const Rect& rect, std::string_view text);
    static bool Button(const Rect& rect, std::string_view text, const GUIStyle& style);
    static void Box(const Rect& rect, std::string_view text = {});
    // Stretched over the rectangle, tinted by color(). An empty reference draws nothing.
    static void DrawTexture(const Rect& rect, const Ref<Texture>& texture);

    // Until EndArea (or the end of the pass), rectangles are relative to this one's top-left corner, so a
    // HUD kept in SafeArea() stays clear of what covers the screen's edges (an ad banner).
    static void BeginArea(const Rect& area);
    static void EndArea();
    // The screen less its reserved edges, in GUI pixels (origin top-left, y down).
    static Rect SafeArea();

    // Tints everything drawn after it (alpha included). Default white.
    static Color color();
    static void SetColor(Color c);
    // Tints text on top of color(). Default white.
    static Color contentColor();
    static void SetContentColor(Color c);
    // Tints backgrounds on top of color(). Default white.
    static Color backgroundColor();
    static void SetBackgroundColor(Color c);
    // While false, buttons draw disabled and cannot be pressed. Default true.
    static bool enabled();
    static void SetEnabled(bool on);

    // The styles in force; change them for the rest of the pass (skin().label.fontSize = 30).
    static GUISkinData& skin();
    static void SetSkin(const GUISkin& skin);
};

}  // namespace engine
