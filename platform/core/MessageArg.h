#pragma once

#include <any>

namespace engine {

// The optional argument of a call by name (a message, a UI event, a routine started by name):
// empty, or a value of the method's parameter type.
using MessageArg = std::any;

}  // namespace engine
