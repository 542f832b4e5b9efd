/*
 * Keeps call lists tagged with a pointer event type and runs those that match an incoming event,
 * in list order. A listener added from code becomes a new entry of its own.
 */
#include "platform/ui/EventTrigger.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <string>

namespace engine {

void EventTrigger::describe(Describe<EventTrigger>& d) { d.field("triggers", &EventTrigger::triggers); }

void EventTrigger::AddListener(EventTriggerType type, std::function<void(const PointerEventData&)> listener) {
    EventTriggerEntry entry;
    entry.eventID = type;
    entry.callback.AddListener(std::move(listener));
    triggers.push_back(std::move(entry));
}

void EventTrigger::OnPointerEvent(EventTriggerType type, const PointerEventData& data) {
    const char* what = EnumNames<EventTriggerType>::nameOf(type);
    // Entries added by a handler wait for the next event.
    const std::size_t count = triggers.size();
    // The size is tested again on each pass because a handler may remove entries.
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        // Copied because a handler that changes triggers could move or destroy the list being run.
        const CallList callback = triggers[i].callback;
        callback.Invoke(*this, what, &data);
    }
}

}  // namespace engine
