/*
 * Names the kinds of pointer event and gives each its spelling as text, the form content uses for
 * an entry's eventID.
 */
#pragma once

#include "platform/core/EnumNames.h"

namespace engine {

// The pointer events UI elements can react to.
enum class EventTriggerType { PointerDown, Drag, PointerUp, PointerClick };

// A new enumerator needs its own row in entries, because the table is written by hand.
template <>
struct EnumTable<EventTriggerType> {
    static constexpr const char* name = "pointer event";
    static constexpr std::pair<const char*, EventTriggerType> entries[] = {
        {"PointerDown", EventTriggerType::PointerDown},
        {"Drag", EventTriggerType::Drag},
        {"PointerUp", EventTriggerType::PointerUp},
        {"PointerClick", EventTriggerType::PointerClick}};
};

}  // namespace engine
