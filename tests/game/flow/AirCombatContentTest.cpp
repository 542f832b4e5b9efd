/*
 * Plays the shipped AirCombat scene and checks that its weapons, scoring and spawners work
 * together. One test holds a single enemy in front of the player and fires until it is gone, once
 * with each weapon. The other takes the player out and watches the AI pilots for 90 seconds. Both
 * accept the privacy dialog right after opening the scene and end by requiring an empty error
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flight/DamageManager.h"
#include "game/flight/GameManager1.h"
#include "platform/ads/AdSdk.h"
#include "platform/aircombat/WeaponController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/flow/ShippedGameTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The shipped air-combat templates and battle, headless.
class AirCombatContent : public flow_testing::ShippedGameTest {
  protected:
    GameObject& copy(const char* name, Vector3 at, Quaternion facing = Quaternion::identity()) {
        std::string error;
        engine::Template* t = engine().system<engine::SceneManager>().assets().findTemplate(name, error);
        EXPECT_NE(t, nullptr) << error;
        return engine::Object::Instantiate(*t, at, facing);
    }
    // An enemy held still ahead of the player's nose, as if it flew the same line.
    GameObject& sittingDuck(GameObject& player, float ahead) {
        GameObject& enemy = copy("AirEnemy", player.transform().position() + Vector3(0, 0, ahead));
        // A kinematic body is not moved by forces or collisions, so the enemy stays where the test
        // puts it.
        enemy.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return enemy;
    }
};

TEST_F(AirCombatContent, ThePlayersGunsAndMissilesBringDownAnEnemyAhead) {
    open("AirCombat");
    engine().system<engine::AdSdk>().acceptPrivacyDialog();
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Enemy")) engine::Object::Destroy(go);
    // With the wingmen inactive, no kill can be theirs and the score speaks for the player's
    // weapons.
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Wingman")) go->SetActive(false);
    step();
    GameObject& player = object("Player");
    auto& weapons = *player.GetComponent<engine::WeaponController>();
    ASSERT_EQ(weapons.WeaponLists.size(), 2u) << "guns and a missile rack";
    auto& score = *engine::Object::FindObjectOfType<game::GameManager1>();

    struct Case {
        const char* weapon;
        int index;
        float ahead;
        double within;
    };
    for (const Case& c : {Case{"guns", 0, 150, 1.0}, Case{"missiles", 1, 120, 2.0}}) {
        weapons.CurrentWeapon = c.index;
        // The Ref turns false once the enemy is destroyed, which ends the loop early and is the
        // proof of the kill.
        engine::Ref<GameObject> enemy(&sittingDuck(player, c.ahead));
        const int before = score.Score;
        // The time limit is counted in frames of 0.02 s: 50 for the guns and 100 for the missiles.
        for (int i = 0; i < static_cast<int>(c.within / 0.02) && enemy; ++i) {
            // The player keeps flying, so the enemy is put back ahead of the nose each frame.
            // Transform and body are both moved, so that the physics does not keep the old place.
            enemy->transform().SetPosition(player.transform().position() +
                                           player.transform().forward() * c.ahead);
            enemy->GetComponent<engine::Rigidbody>()->SetPosition(enemy->transform().position());
            weapons.LaunchWeapon();
            step();
        }
        step();
        EXPECT_FALSE(enemy) << c.weapon << " did not bring it down";
        EXPECT_EQ(score.Score, before + 1) << c.weapon;
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(AirCombatContent, TheBattleFightsItselfAndTheSpawnersKeepTheEnemySideUp) {
    open("AirCombat");
    engine().system<engine::AdSdk>().acceptPrivacyDialog();
    // The player is out of this one: only the AI pilots fight.
    object("Player").SetActive(false);
    const std::size_t start = GameObject::FindGameObjectsWithTag("Enemy").size();
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Wingman").size(), 3u);
    // Remembers where the log stood, so only lines written during the fight are counted.
    const std::size_t linesBefore = debugLines().size();
    std::size_t most = 0;
    for (int second = 0; second < 90; ++second) {
        runFor(1);
        // Sampled once a second, so this is the highest of 90 counts.
        most = std::max(most, GameObject::FindGameObjectsWithTag("Enemy").size());
    }
    int deaths = 0;
    // A death is recognised by this exact log line; changing its text would bring the count to
    // zero.
    for (std::size_t i = linesBefore; i < debugLines().size(); ++i) deaths += debugLines()[i] == "Debugggg";
    EXPECT_GT(deaths, 0) << "nobody was shot down in a minute and a half";
    // The battle opens with four enemies, so a count of five means a spawner has added to them.
    EXPECT_EQ(most, 5u) << "the spawners top the enemy side up to five";
    EXPECT_EQ(errors(), "");
}

}  // namespace
