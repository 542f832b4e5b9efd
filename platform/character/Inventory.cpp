/*
 * Keeps carried items as ids and looks up their definitions in the database when needed. AddItem
 * and EquipFirstItemInArea go through Equip, which either equips at once or leaves the id for the
 * next Update. There is one waiting slot, so a later request replaces an earlier one.
 */
#include "platform/character/Inventory.h"
#include "platform/core/Describe.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace engine {

void Inventory::describe(Describe<Inventory>& d) {
    d.field("database", &Inventory::database).method("Unequip", &Inventory::Unequip);
}

const ItemDefinition* Inventory::find(int id) const {
    auto it =
        std::find_if(database.begin(), database.end(), [id](const ItemDefinition& d) { return d.id == id; });
    // Points into database, so changing that vector can leave the pointer dangling. Of duplicate
    // ids the first is found.
    return it == database.end() ? nullptr : &*it;
}

bool Inventory::Has(int id) const {
    return std::find(carried_.begin(), carried_.end(), id) != carried_.end();
}

bool Inventory::AddItem(const ItemReference& item, bool immediately) {
    if (!find(item.id)) {
        Debug::LogError(objectPath() + ": Inventory has no item " + std::to_string(item.id) +
                        " in its database");
        return false;
    }
    if (!Has(item.id)) carried_.push_back(item.id);
    if (item.autoEquip) Equip(item.id, immediately);
    return true;
}

bool Inventory::EquipFirstItemInArea(int area, bool immediately) {
    for (int id : carried_) {
        const ItemDefinition* def = find(id);
        if (def && def->area == area) return Equip(id, immediately);
    }
    return false;
}

bool Inventory::Equip(int id, bool immediately) {
    if (!Has(id)) {
        Debug::LogError(objectPath() + ": Inventory does not carry item " + std::to_string(id));
        return false;
    }
    // An immediate equip also cancels a waiting one, which would otherwise replace it at the next
    // update.
    hasPending_ = !immediately;
    pendingId_ = id;
    if (immediately) equipNow(id);
    return true;
}

void Inventory::Unequip() {
    // Cancels a waiting equip too, or the next update would equip it after all.
    hasPending_ = false;
    hasEquipped_ = false;
}

void Inventory::Update() {
    if (!hasPending_) return;
    // Cleared before the equip, so a request made by an event listener stays waiting for the next
    // update.
    hasPending_ = false;
    equipNow(pendingId_);
}

void Inventory::equipNow(int id) {
    const ItemDefinition* def = find(id);
    if (!def) return;
    hasEquipped_ = true;
    equippedId_ = id;
    // Raised last, so listeners that ask for the equipped item get the new one.
    equippedItemChanged.Raise(*def);
}

const ItemDefinition* Inventory::equippedItem() const { return hasEquipped_ ? find(equippedId_) : nullptr; }

const WeaponSettings* Inventory::equippedWeapon() const {
    const ItemDefinition* item = equippedItem();
    return item && item->isWeapon ? &item->weapon : nullptr;
}

}  // namespace engine
