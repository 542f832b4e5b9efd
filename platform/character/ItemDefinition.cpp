/*
 * Reads an item from content, where id is required and area must not be negative.
 */
#include "platform/character/ItemDefinition.h"

#include "platform/core/ContentObjectReader.h"

namespace engine {

void FieldCodec<ItemDefinition>::read(const ContentNode& node, ItemDefinition& out, LoadContext& ctx) {
    ContentObjectReader r(node, ctx, "an item");
    r.require("id", out.id).read("name", out.name).read("area", out.area).read("weapon", out.weapon).finish();
    // The key's presence alone makes the item a weapon, whatever its settings.
    if (r.has("weapon")) out.isWeapon = true;
    if (r.isObject() && out.area < 0) r.error("area", "must be 0 or more");
}

}  // namespace engine
