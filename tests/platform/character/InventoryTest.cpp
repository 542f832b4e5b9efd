/*
 * Checks how an inventory takes items, equips them and refuses bad requests, against a database of
 * three items set up in code. The bool passed to the add and equip calls decides when the equip
 * happens: true acts at once, false waits for the next frame, so some tests look both before and
 * after a step. Carried items keep the order in which they were taken, apart from the database
 * order.
 */
#include <gtest/gtest.h>

#include "platform/character/Inventory.h"
#include "platform/character/ItemReference.h"
#include "tests/platform/character/CharacterScene.h"

namespace charactertest {
namespace {

using engine::Inventory;
using engine::ItemDefinition;

class InventoryScene : public CharacterScene {
  protected:
    void SetUp() override {
        // The base setup clears the class-wide flags and lays the ground, so it has to be called
        // from here.
        CharacterScene::SetUp();
        inventory = &make("Robot").AddComponent<Inventory>();
        // Rifle and Pistol share area 0, which lets a test tell the carried order from the
        // database order.
        inventory->database = {item(10, "Rifle", 0, true), item(11, "Visor", 1, false),
                               item(12, "Pistol", 0, true)};
    }
    static ItemDefinition item(int id, const char* name, int area, bool weapon) {
        ItemDefinition d;
        d.id = id;
        d.name = name;
        d.area = area;
        d.isWeapon = weapon;
        return d;
    }
    // Gives -1 when nothing is equipped, which no item in this database uses as its id.
    int equippedId() const { return inventory->equippedItem() ? inventory->equippedItem()->id : -1; }
    Inventory* inventory = nullptr;
};

TEST_F(InventoryScene, AutoEquipTakesEffectAtOnceOrAtTheNextFrame) {
    ASSERT_TRUE(inventory->AddItem({10, true}, false));
    EXPECT_TRUE(inventory->Has(10));
    EXPECT_EQ(equippedId(), -1) << "not immediately: the equip waits for the next frame";
    step();
    EXPECT_EQ(equippedId(), 10);
    ASSERT_NE(inventory->equippedWeapon(), nullptr);

    ASSERT_TRUE(inventory->AddItem({11, true}, true));
    EXPECT_EQ(equippedId(), 11);
    EXPECT_EQ(inventory->equippedWeapon(), nullptr) << "a visor is no weapon";

    ASSERT_TRUE(inventory->AddItem({12, false}, true));
    EXPECT_EQ(equippedId(), 11) << "without auto-equip it is only carried";
    // Taking 12 a second time adds no second entry, as the list of three below shows.
    inventory->AddItem({12, false}, true);
    EXPECT_EQ(inventory->items(), (std::vector<int>{10, 11, 12}));
}

TEST_F(InventoryScene, EquipsTheFirstCarriedItemOfAnArea) {
    inventory->AddItem({12, false}, true);
    inventory->AddItem({11, false}, true);
    inventory->AddItem({10, false}, true);
    EXPECT_TRUE(inventory->EquipFirstItemInArea(0, true));
    EXPECT_EQ(equippedId(), 12) << "first in the order taken, not in the database";
    EXPECT_TRUE(inventory->EquipFirstItemInArea(1, false));
    // The visor was found but its equip is still waiting, so the pistol stays in hand until the
    // step.
    EXPECT_EQ(equippedId(), 12);
    step();
    EXPECT_EQ(equippedId(), 11);
    EXPECT_FALSE(inventory->EquipFirstItemInArea(3, true));
    // A search that finds nothing leaves the equipped item alone.
    EXPECT_EQ(equippedId(), 11);
}

TEST_F(InventoryScene, UnknownOrMissingItemsAreRefusedWithAnError) {
    EXPECT_FALSE(inventory->AddItem({99, true}, true));
    EXPECT_FALSE(inventory->Has(99));
    EXPECT_FALSE(inventory->Equip(10, true)) << "known but not carried";
    // One error for the unknown id 99 and one for equipping 10 without carrying it.
    ASSERT_EQ(errorLines().size(), 2u);
    EXPECT_NE(errorLines()[0].find("no item 99"), std::string::npos);
    EXPECT_FALSE(inventory->EquipFirstItemInArea(0, true)) << "nothing carried";
    EXPECT_EQ(inventory->equippedItem(), nullptr);
}

TEST(ItemReferenceText, NamesTheIdAndTheAutoEquipChoice) {
    EXPECT_EQ((engine::ItemReference{10, true}).ToString(), "ItemReference(id 10, autoEquip true)");
    EXPECT_EQ((engine::ItemReference{-3, false}).ToString(), "ItemReference(id -3, autoEquip false)");
}

}  // namespace
}  // namespace charactertest
