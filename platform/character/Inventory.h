#pragma once

#include <vector>

#include "platform/character/ItemDefinition.h"
#include "platform/character/ItemReference.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace engine {

// The items a character carries, taken from its item database by id, and the one it has equipped.
// An equip that is not immediate takes effect at the inventory's next frame update (the time a
// character needs to draw the item); an immediate one at once.
class Inventory : public Behaviour {
  public:
    std::vector<ItemDefinition> database;  // every item that can be taken, by id, default none

    Event<const ItemDefinition&> equippedItemChanged;  // raised when an equip takes effect

    static void describe(Describe<Inventory>& d);

    // Takes the item the reference names (once: taking it again adds no copy) and, with autoEquip,
    // equips it. An id the database lacks writes an error line and returns false.
    bool AddItem(const ItemReference& item, bool immediately);
    // Equips the first carried item, in the order taken, worn in the area. False when none is.
    bool EquipFirstItemInArea(int area, bool immediately);
    // Equips a carried item; false (and an error line) when it is not carried.
    bool Equip(int id, bool immediately);
    void Unequip();

    bool Has(int id) const;
    const std::vector<int>& items() const { return carried_; }
    const ItemDefinition* find(int id) const;
    // The equipped item, or null; its weapon settings when it is a weapon, or null.
    const ItemDefinition* equippedItem() const;
    const WeaponSettings* equippedWeapon() const;

    void Update() override;

  private:
    void equipNow(int id);

    std::vector<int> carried_;
    bool hasEquipped_ = false;
    int equippedId_ = 0;
    bool hasPending_ = false;  // an equip waits for the next frame update
    int pendingId_ = 0;
};

}  // namespace engine
