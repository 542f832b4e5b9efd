#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/MessageArg.h"
#include "platform/core/Ref.h"

namespace engine {

struct MethodInfo;

// One call a UI event makes: a method, by name, of a behaviour, with a fixed argument (or, for a
// method that takes the pointer event, the event itself).
struct PersistentCall {
    Ref<Behaviour> target;               // the behaviour called
    const MethodInfo* method = nullptr;  // one of its type's described methods
    MessageArg argument;                 // empty for a method without a parameter
    bool passesEventData = false;        // the method receives the PointerEventData
};

}  // namespace engine
