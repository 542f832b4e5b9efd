/*
 * Reads one pointer event entry from content and copies one entry onto another. Problems are
 * reported to the load context, and only a node that is not an object ends the read at once; the
 * other errors let the remaining keys load.
 */
#include "platform/ui/EventTriggerEntry.h"

#include <string>

#include "platform/core/ContentNode.h"

namespace engine {

void FieldCodec<EventTriggerEntry>::read(const ContentNode& node, EventTriggerEntry& out, LoadContext& ctx) {
    if (!node.isObject())
        return ctx.error("expected {\"eventID\": \"PointerDown\", \"callback\": [...]}, got " + node.brief());
    for (const std::string& key : node.keys())
        if (key != "eventID" && key != "callback")
            ctx.error("unknown key '" + key + "' (an entry has: eventID, callback)");
    // Without the key, out.eventID stays as the caller passed it, which for a fresh entry is
    // PointerDown.
    if (!node.has("eventID"))
        ctx.error("an entry needs \"eventID\" (one of " + EnumNames<EventTriggerType>::list() + ")");
    else
        FieldCodec<EventTriggerType>::read(node.member("eventID"), out.eventID, ctx);
    if (node.has("callback")) FieldCodec<CallList>::read(node.member("callback"), out.callback, ctx);
}

void FieldCodec<EventTriggerEntry>::copy(EventTriggerEntry& dst, const EventTriggerEntry& src,
                                         CloneContext& ctx) {
    dst.eventID = src.eventID;
    FieldCodec<CallList>::copy(dst.callback, src.callback, ctx);
}

}  // namespace engine
