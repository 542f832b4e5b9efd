/*
 * Writes a small project, a grenade template and a scene to a content folder, loads the scene and
 * checks that the character components received the values from the JSON. One test follows those
 * values on into a fired explosive; the other expects broken item entries to be refused with an
 * error that names the problem.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/character/Explosive.h"
#include "platform/character/Inventory.h"
#include "platform/character/Shooter.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "tests/platform/content/ContentFolder.h"

namespace {

using engine::GameObject;

class CharacterContentTest : public ::testing::Test {
  protected:
    // Loads a scene with a robot carrying the given inventory database; returns the errors.
    std::string load(const std::string& database) {
        // The project, template and scene are all written before the engine starts and loads the
        // scene by name.
        folder.writeProject({"Scene"}, R"(["Metal", "City"])");
        folder.writeTemplate("Grenade",
                             R"({"name": "Grenade", "components": [{"type": "Explosive", "fuse": 0}]})");
        folder.writeScene("Scene", R"({"objects": [{"name": "Robot", "position": [0, 1, 0], "components": [
            {"type": "Inventory", "database": )" +
                                       database + R"(},
            {"type": "Shooter", "countedTags": ["Metal"], "progressKey": "EnemiesCount", "zeroLossTags": ["City"],
             "penetration": [{"tag": "Metal", "layer": 8, "damageLoss": 2, "rangeLoss": 3}]}]}]})");
        folder.start();
        std::string error;
        folder.engine().system<engine::SceneManager>().loadNow("Scene", error);
        return error;
    }
    testing_support::ContentFolder folder;
};

TEST_F(CharacterContentTest, ItemsWeaponsAndTheBulletTableComeFromContent) {
    // An empty error string means the scene loaded. The test has to stop otherwise, since the
    // lines below dereference the robot without a check.
    ASSERT_EQ(load(R"([{"id": 10, "name": "Launcher", "area": 0,
                        "weapon": {"fireRate": 1, "explosive": "Grenade", "launchSpeed": 30, "explosionRadius": 2}},
                       {"id": 11, "name": "Visor", "area": 1}])"),
              "");
    GameObject& robot = *GameObject::Find("Robot");
    auto& inventory = *robot.GetComponent<engine::Inventory>();
    ASSERT_EQ(inventory.database.size(), 2u);
    // No field in the JSON says so directly: the item with a "weapon" block counts as a weapon and
    // the one without does not.
    EXPECT_TRUE(inventory.database[0].isWeapon);
    EXPECT_FALSE(inventory.database[1].isWeapon);
    auto& shooter = *robot.GetComponent<engine::Shooter>();
    ASSERT_EQ(shooter.penetration.size(), 1u);
    EXPECT_EQ(shooter.penetration[0].rangeLoss, 3.0f);

    // Equips at once, because Fire follows in the same frame and needs the launcher in hand.
    ASSERT_TRUE(inventory.AddItem({10, true}, true));
    ASSERT_TRUE(shooter.Fire());
    auto* charge = engine::Object::FindObjectOfType<engine::Explosive>();
    ASSERT_NE(charge, nullptr);
    // The robot is not rotated, so a launch speed of 30 points straight along +z. The radius comes
    // from the weapon, while the counted tags and progress key come from the shooter.
    EXPECT_EQ(charge->velocity, (engine::Vector3{0, 0, 30}));
    EXPECT_EQ(charge->radius, 2.0f);
    EXPECT_EQ(charge->countedTags, std::vector<std::string>{"Metal"});
    EXPECT_EQ(charge->progressKey, "EnemiesCount");
}

TEST_F(CharacterContentTest, BadItemsNameTheirPlace) {
    // Each load rewrites the scene and starts the engine again, so every error belongs to its own
    // database.
    const std::string missingId = load(R"([{"name": "Nameless"}])");
    EXPECT_NE(missingId.find("'id' is required"), std::string::npos) << missingId;
    const std::string badRate = load(R"([{"id": 1, "weapon": {"fireRate": 0}}])");
    EXPECT_NE(badRate.find("fireRate"), std::string::npos) << badRate;
    const std::string unknownKey = load(R"([{"id": 1, "colour": "red"}])");
    EXPECT_NE(unknownKey.find("colour"), std::string::npos) << unknownKey;
}

}  // namespace
