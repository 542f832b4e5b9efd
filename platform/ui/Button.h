#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Color.h"
#include "platform/ui/CallList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

// A pressable element. It clicks when a pointer goes down and up on it, and only while it and the
// canvas groups above it are interactable. It tints its graphic by state.
//
// Its shortcut key clicks it as a tap would, once per press, while it is shown: its object active,
// the button enabled and interactable, its canvas (and every canvas on the way up) enabled, and no
// canvas group above it switching it off or fading it out to alpha 0. When several buttons that can
// take the key share it, only the topmost clicks: the one drawn last (higher root canvas sorting
// order, then later in the hierarchy).
class Button final : public Behaviour, public PointerHandler {
  public:
    bool interactable = true;                        // default true
    Color normalColor = Color::white();              // tint at rest, default white
    Color highlightedColor = Color::white();         // tint while the mouse rests over it, default white
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};   // tint while held, default light grey
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // tint while not interactable, default half grey
    Ref<Graphic> targetGraphic;   // what it tints; none: the graphic on its own object, default none
    CallList onClick;             // default nothing
    KeyCode key = KeyCode::None;  // shortcut key that clicks it, default None (no shortcut)

    static void describe(Describe<Button>& d);

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    // A pointer went down on it and is over it now (and it is interactable).
    bool isPressed() const;
    // The free mouse rests over it, no button held (and it is interactable).
    bool isHighlighted() const;
    // The tint for its present state.
    Color currentColor() const;
    // The graphic it tints: targetGraphic, or the first graphic on its object.
    Graphic* tinted() const;

    bool handlesPointer(EventTriggerType type) const override { return type != EventTriggerType::Drag; }
    void OnPointerEvent(EventTriggerType type, const PointerEventData& data) override;
};

}  // namespace engine
