/*
 * Checks that a GunManager hands item 10 to the inventory it is wired to, that its Gun method
 * equips the item, and that without an inventory nothing is logged until the button is pressed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/combat/GunManager.h"
#include "platform/character/Inventory.h"
#include "platform/core/GameObject.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;

class GunManagerTest : public testing_support::GameTest {};

TEST_F(GunManagerTest, TheRobotTakesItem10AndTheButtonEquipsItAtOnce) {
    GameObject& robot = make("Robot");
    auto& inventory = robot.AddComponent<engine::Inventory>();
    inventory.database = {engine::ItemDefinition{.id = 3, .name = "Knife", .area = 1},
                          engine::ItemDefinition{.id = 10, .name = "Gun", .area = 0}};
    auto& gun = make("Gun").AddComponent<game::GunManager>();
    gun.itmang = &inventory;
    step();
    EXPECT_EQ(lineCount("HelloItemReference(id 10, autoEquip true)"), 1);
    EXPECT_EQ(inventory.items(), std::vector<int>{10});
    step();
    ASSERT_NE(inventory.equippedItem(), nullptr) << "equipped at the inventory's next update";
    // Unequipping first makes sure that the item found afterwards was equipped by the button and
    // not by the automatic equip.
    inventory.Unequip();
    gun.Gun();
    ASSERT_NE(inventory.equippedItem(), nullptr);
    EXPECT_EQ(inventory.equippedItem()->id, 10);
}

TEST_F(GunManagerTest, WithoutAnInventoryItStaysQuietUntilTheButton) {
    auto& gun = make("Gun").AddComponent<game::GunManager>();
    step();
    EXPECT_TRUE(debugLines().empty());
    EXPECT_TRUE(errorLines().empty());
    // Called by name, the failure is logged as one error line.
    gun.CallMethod("Gun");
    EXPECT_EQ(errorLines().size(), 1u);
}

}  // namespace
