/*
 * Makes TouchJoystick known to the given registry under the string "TouchJoystick", its content
 * name.
 */
#include "platform/input/InputTypes.h"
#include "platform/core/Describe.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchJoystick.h"

namespace engine {

void registerInputTypes(TypeRegistry& registry) { registry.add<TouchJoystick>("TouchJoystick"); }

}  // namespace engine
