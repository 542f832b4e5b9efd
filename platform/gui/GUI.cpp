/*
 * Turns each immediate-mode call into a GuiCommand recorded with the current engine's GuiSystem.
 * Area origin, tints, enabled flag and skin live in that system's shared state, and styled copies
 * them into the command as it is made, so a setter affects the controls drawn after it and not
 * those already recorded. Buttons also ask the system for a waiting press before they are
 * recorded.
 */
#include "platform/gui/GUI.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/gui/GUISkin.h"
#include "platform/gui/GuiSystem.h"

namespace engine {

namespace {

GuiSystem& gui() { return Engine::current().system<GuiSystem>(); }

GuiCommand styled(GuiCommandKind kind, const Rect& rect, std::string_view text, const GUIStyle& style) {
    const GuiSystem::State& s = gui().state();
    GuiCommand c;
    c.kind = kind;
    // The command holds screen pixels: a control at x = 5 in an area starting at x = 100 is
    // recorded at 105.
    c.rect = Rect(rect.x + s.origin.x, rect.y + s.origin.y, rect.width, rect.height);
    c.text = std::string(text);
    c.color = s.color;
    c.textColor = style.textColor * s.color * s.contentColor;
    c.backgroundColor = style.background * s.color * s.backgroundColor;
    c.fontSize = style.fontSize;
    c.alignment = style.alignment;
    c.enabled = s.enabled;
    return c;
}

}  // namespace

void GUI::Label(const Rect& rect, std::string_view text) { Label(rect, text, gui().state().skin.label); }

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
    gui().record(styled(GuiCommandKind::Label, rect, text, style));
}

bool GUI::Button(const Rect& rect, std::string_view text) {
    return Button(rect, text, gui().state().skin.button);
}

bool GUI::Button(const Rect& rect, std::string_view text, const GUIStyle& style) {
    GuiSystem& system = gui();
    GuiCommand c = styled(GuiCommandKind::Button, rect, text, style);
    // A disabled button does not reach takePress, so it does not claim a press. The shifted c.rect
    // is passed, not the area-relative rect.
    c.pressed = c.enabled && system.takePress(text, c.rect);
    system.record(c);
    return c.pressed;
}

void GUI::Box(const Rect& rect, std::string_view text) {
    gui().record(styled(GuiCommandKind::Box, rect, text, gui().state().skin.box));
}

void GUI::DrawTexture(const Rect& rect, const Ref<Texture>& texture) {
    if (!texture) return;
    GuiCommand c = styled(GuiCommandKind::Texture, rect, {}, gui().state().skin.label);
    c.texture = texture;
    // The label style is borrowed just to fill the command; its text and background colours are
    // cleared, which leaves c.color as the tint.
    c.textColor = c.backgroundColor = Color::clear();
    gui().record(c);
}

// The origin is replaced, not added to, so areas do not nest: a second BeginArea counts from the
// screen corner, and EndArea returns there.
void GUI::BeginArea(const Rect& area) { gui().state().origin = Vector2(area.x, area.y); }
void GUI::EndArea() { gui().state().origin = Vector2(); }

Rect GUI::SafeArea() {
    const engine::SafeArea safe = Screen::safeArea();
    // Screen measures y from the bottom, GUI from the top. On a screen 1000 high, a safe area with
    // y = 100 and height 850 starts at 1000 - 100 - 850 = 50.
    return Rect(safe.x, static_cast<float>(Screen::height()) - safe.y - safe.height, safe.width, safe.height);
}

Color GUI::color() { return gui().state().color; }
void GUI::SetColor(Color c) { gui().state().color = c; }
Color GUI::contentColor() { return gui().state().contentColor; }
void GUI::SetContentColor(Color c) { gui().state().contentColor = c; }
Color GUI::backgroundColor() { return gui().state().backgroundColor; }
void GUI::SetBackgroundColor(Color c) { gui().state().backgroundColor = c; }
bool GUI::enabled() { return gui().state().enabled; }
void GUI::SetEnabled(bool on) { gui().state().enabled = on; }

GUISkinData& GUI::skin() { return gui().state().skin; }
void GUI::SetSkin(const GUISkin& skin) { gui().state().skin = skin.data(); }

}  // namespace engine
