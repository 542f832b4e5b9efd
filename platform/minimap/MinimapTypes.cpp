/*
 * Adds the two minimap component types to a registry under the string names that content uses for
 * them.
 */
#include "platform/minimap/MinimapTypes.h"
#include "platform/core/Describe.h"

#include "platform/core/TypeRegistry.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"

namespace engine {

void registerMinimapTypes(TypeRegistry& registry) {
    registry.add<Minimap>("Minimap");
    registry.add<MinimapItem>("MinimapItem");
}

}  // namespace engine
