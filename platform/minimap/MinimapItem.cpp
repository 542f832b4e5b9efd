/*
 * Publishes an item's settings by name and keeps it listed in MinimapSystem from enable to
 * disable. Awake takes the order number that OnEnable registers with, so it has to run first. Hide
 * only clears a flag: the item stays listed, and Minimap passes over it when placing icons.
 */
#include "platform/minimap/MinimapItem.h"
#include "platform/core/Describe.h"

#include "platform/core/Engine.h"
#include "platform/minimap/MinimapSystem.h"

namespace engine {

void MinimapItem::describe(Describe<MinimapItem>& d) {
    d.field("color", &MinimapItem::color)
        .field("size", &MinimapItem::size)
        .field("offScreenSize", &MinimapItem::offScreenSize)
        .field("visible", &MinimapItem::visible)
        .method("Hide", &MinimapItem::Hide)
        .method("Show", &MinimapItem::Show);
}

void MinimapItem::Awake() { order_ = ComponentList<MinimapItem>::nextOrder(); }
void MinimapItem::OnEnable() { Engine::current().system<MinimapSystem>().add(*this); }
void MinimapItem::OnDisable() { Engine::current().system<MinimapSystem>().remove(*this); }
void MinimapItem::OnDestroy() { Engine::current().system<MinimapSystem>().remove(*this); }

}  // namespace engine
