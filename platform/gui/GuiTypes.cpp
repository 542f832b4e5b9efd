/*
 * Adds the skin component to the given registry under the name "GUISkin".
 */
#include "platform/gui/GuiTypes.h"
#include "platform/core/Describe.h"

#include "platform/core/TypeRegistry.h"
#include "platform/gui/GUISkin.h"

namespace engine {

void registerGuiTypes(TypeRegistry& registry) { registry.add<GUISkin>("GUISkin"); }

}  // namespace engine
