#pragma once

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/EventTriggerEntry.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

// Calls methods on pointer events over its element: entries from content, and entries code adds.
class EventTrigger final : public Behaviour, public PointerHandler {
  public:
    std::vector<EventTriggerEntry> triggers;  // run in order; several may share an event, default none

    static void describe(Describe<EventTrigger>& d);

    // Appends an entry for the event type that calls the listener.
    void AddListener(EventTriggerType type, std::function<void(const PointerEventData&)> listener);

    bool handlesPointer(EventTriggerType) const override { return true; }
    void OnPointerEvent(EventTriggerType type, const PointerEventData& data) override;
};

}  // namespace engine
