#pragma once

#include "platform/ui/EventTriggerType.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

// A component that takes pointer events (buttons, event triggers, touch joysticks). The UI system
// sends an event to the nearest object, from the one hit upwards, with an enabled handler for it.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool handlesPointer(EventTriggerType type) const = 0;
    virtual void OnPointerEvent(EventTriggerType type, const PointerEventData& data) = 0;
};

}  // namespace engine
