#pragma once

#include <string>

namespace engine {

// Names an item of an inventory's database by id, with whether taking it should also equip it.
struct ItemReference {
    int id = 0;              // item id in the database, default 0
    bool autoEquip = false;  // equip it as soon as it is taken, default false

    // The form written in log lines: "ItemReference(id 10, autoEquip true)".
    std::string ToString() const;
};

}  // namespace engine
