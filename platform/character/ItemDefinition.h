#pragma once

#include <string>

#include "platform/character/WeaponSettings.h"
#include "platform/core/FieldCodec.h"

namespace engine {

// One entry of an inventory's item database.
struct ItemDefinition {
    int id = 0;             // unique within the database, default 0
    std::string name;       // shown to the player, default empty
    int area = 0;           // equipment area the item is worn in, default 0
    bool isWeapon = false;  // set when content gives the item weapon settings, default false
    WeaponSettings weapon;  // how it shoots, used when isWeapon, default see WeaponSettings
};

// Content form: {"id": 10, "name": "Rifle", "area": 0, "weapon": { <weapon settings> }}; id is required.
template <>
struct FieldCodec<ItemDefinition> : PlainCopy<ItemDefinition> {
    static void read(const ContentNode& node, ItemDefinition& out, LoadContext& ctx);
};

}  // namespace engine
