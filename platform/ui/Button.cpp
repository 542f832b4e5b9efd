/*
 * Works out a button's state on demand from its own flag, the canvas groups around it and the UI
 * system's pointer tracking, and turns that state into a tint. Nothing is cached, so a change in a
 * group above shows at the next query.
 */
#include "platform/ui/Button.h"
#include "platform/core/Describe.h"

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable).field("normalColor", &Button::normalColor);
    d.field("highlightedColor", &Button::highlightedColor);
    d.field("pressedColor", &Button::pressedColor).field("disabledColor", &Button::disabledColor);
    d.field("targetGraphic", &Button::targetGraphic).field("onClick", &Button::onClick);
    d.field("key", &Button::key);
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::effectOn(gameObject()).interactable;
}

bool Button::isPressed() const {
    if (!IsInteractable()) return false;
    // With no UI system the button counts as not pressed.
    auto* ui = Engine::current().findSystem<UiSystem>();
    return ui && ui->isHeldOver(gameObject());
}

bool Button::isHighlighted() const {
    if (!IsInteractable()) return false;
    auto* ui = Engine::current().findSystem<UiSystem>();
    return ui && ui->isHovered(gameObject());
}

Color Button::currentColor() const {
    // The order sets the precedence: disabled hides pressed, and pressed hides highlighted.
    if (!IsInteractable()) return disabledColor;
    if (isPressed()) return pressedColor;
    return isHighlighted() ? highlightedColor : normalColor;
}

Graphic* Button::tinted() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Button::OnPointerEvent(EventTriggerType type, const PointerEventData& data) {
    // Interactability is tested when the click arrives, and the event is passed along for calls
    // that take it.
    if (type == EventTriggerType::PointerClick && IsInteractable()) onClick.Invoke(*this, "onClick", &data);
}

}  // namespace engine
