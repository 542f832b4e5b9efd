/*
 * Adds the walking agent's component type to a registry under the name content uses for it.
 */
#include "platform/navigation/NavigationTypes.h"
#include "platform/core/Describe.h"

#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavigationAgent.h"

namespace engine {

void registerNavigationTypes(TypeRegistry& registry) { registry.add<NavigationAgent>("NavigationAgent"); }

}  // namespace engine
