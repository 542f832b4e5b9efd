#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/ui/CallList.h"
#include "platform/ui/EventTriggerType.h"

namespace engine {

// One entry of an event trigger: what to call on one kind of pointer event.
struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerDown;  // default PointerDown
    CallList callback;                                         // default nothing
};

// Content form: {"eventID": "PointerDown", "callback": [ <call>, ... ]}.
template <>
struct FieldCodec<EventTriggerEntry> {
    static void read(const ContentNode& node, EventTriggerEntry& out, LoadContext& ctx);
    static void copy(EventTriggerEntry& dst, const EventTriggerEntry& src, CloneContext& ctx);
};

}  // namespace engine
