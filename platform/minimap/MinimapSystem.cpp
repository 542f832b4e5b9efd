/*
 * Holds maps and items in two separate lists, each entry added with the order number its component
 * took in Awake. Components add and remove themselves from their lifecycle methods, and
 * Minimap::contents() reads items() to make its icons.
 */
#include "platform/minimap/MinimapSystem.h"

#include "platform/core/Engine.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"

namespace engine {

void MinimapSystem::add(Minimap& map) { maps_.add(map, map.registrationOrder()); }
void MinimapSystem::add(MinimapItem& item) { items_.add(item, item.registrationOrder()); }
void MinimapSystem::remove(const Minimap& map) { maps_.remove(map); }
void MinimapSystem::remove(const MinimapItem& item) { items_.remove(item); }
std::vector<Minimap*> MinimapSystem::minimaps() const { return maps_.live(); }
std::vector<MinimapItem*> MinimapSystem::items() const { return items_.live(); }

}  // namespace engine
