#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flight/AIController.h"
#include "game/flight/DamageManager.h"
#include "game/flight/GameManager1.h"
#include "game/flight/GameUI.h"
#include "game/menus/LevelSelectionManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gui/GuiSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/flow/ShippedGameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The shipped air-combat mode played as a player would: buttons, touches and keys through the input
// layer. The test only moves the enemies it fights into place, as a dogfight would bring them.
class AirCombatFlow : public flow_testing::ShippedGameTest {
  protected:
    void click(const std::string& path) { ASSERT_EQ(engine::UiTesting::click(engine(), path), "") << path; }
    engine::GuiSystem& gui() { return engine().system<engine::GuiSystem>(); }
    // A press on the GUI pass where the app puts a mouse click: the centre of a HUD button.
    void pressHud(const std::string& caption) {
        const engine::GuiCommand* button = gui().find(caption);
        ASSERT_NE(button, nullptr) << caption;
        gui().pressAt(button->rect.center());
        step();
    }
    GameObject& player() { return object("Player"); }
    game::GameManager1& score() { return *engine::Object::FindObjectOfType<game::GameManager1>(); }
    game::GameUI& hud() { return *engine::Object::FindObjectOfType<game::GameUI>(); }
    // Holds the enemy at the offset in the player's frame, flying the player's way, for a frame.
    void pin(GameObject& enemy, Vector3 offset) {
        const engine::Transform& p = player().transform();
        auto* body = enemy.GetComponent<engine::Rigidbody>();
        body->SetPosition(p.position() + p.rotation() * offset);
        body->SetRotation(p.rotation());
        enemy.transform().SetPositionAndRotation(p.position() + p.rotation() * offset, p.rotation());
        step();
    }
    // Fights the enemy held ahead of the nose until it is gone; false if it outlives the time.
    bool shootDown(GameObject& enemy, double seconds) {
        engine::Ref<GameObject> alive(&enemy);
        for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
            if (!alive) return true;
            pin(*alive, {0, 0, 120});
        }
        return !alive;
    }
    GameObject& anEnemy() {
        std::vector<GameObject*> enemies = GameObject::FindGameObjectsWithTag("Enemy");
        EXPECT_FALSE(enemies.empty());
        return *enemies.front();
    }
};

TEST_F(AirCombatFlow, FromTheMainMenuIntoTheBattleTwoKillsShotDownRestartAndBackToTheMenu) {
    game::LevelSelectionManager::levelnumber = 2;  // level 2 was the last one played
    open("MainMenu");
    click("Canvas/ConsentPanel/Box/Accept");
    click("Canvas/AirCombat");
    step();
    ASSERT_EQ(activeScene(), "Mainmenu");
    click("Canvas/Play");
    step();
    ASSERT_EQ(activeScene(), "AirCombat");
    engine().system<engine::AdSdk>().acceptPrivacyDialog();
    runFor(0.5);
    EXPECT_EQ(score().Score, 0);
    EXPECT_GE(GameObject::FindGameObjectsWithTag("Enemy").size() +
                  GameObject::FindGameObjectsWithTag("Wingman").size(),
              6u);
    // The wingmen sit this one out, so that no kill is theirs.
    for (GameObject* wingman : GameObject::FindGameObjectsWithTag("Wingman")) wingman->SetActive(false);

    // First kill with a finger on the fire half of the screen, the second with the keyboard.
    input().setTouch(1, {1000, 360});
    ASSERT_TRUE(shootDown(anEnemy(), 5));
    input().liftTouch(1);
    step();
    EXPECT_EQ(score().Score, 1);
    input().setKey(engine::KeyCode::Space, true);
    ASSERT_TRUE(shootDown(anEnemy(), 5));
    input().setKey(engine::KeyCode::Space, false);
    step();
    EXPECT_EQ(score().Score, 2);
    EXPECT_EQ(score().Killed, 2);
    step();
    EXPECT_NE(gui().find("Score 2"), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EnemiesPlane"), 0) << "no story level counts these";

    // An enemy settles on the player's tail and shoots it down.
    GameObject& hunter = anEnemy();
    auto* pilot = hunter.GetComponent<game::AIController>();
    engine::Ref<GameObject> aircraft(&player());
    for (int i = 0; i < 1500 && aircraft; ++i) {
        pilot->Target = aircraft;
        pilot->AIstate = game::AIState::Attacking;
        pin(hunter, {0, 0, -150});
    }
    ASSERT_FALSE(aircraft) << "still flying";
    step();
    EXPECT_EQ(hud().Mode, game::GameUI::kGameOver);
    EXPECT_NE(gui().find("Game Over"), nullptr);

    pressHud("Restart");
    step();
    ASSERT_EQ(activeScene(), "AirCombat");
    runFor(0.5);
    EXPECT_EQ(score().Score, 0) << "a fresh battle";
    EXPECT_EQ(hud().Mode, game::GameUI::kPlaying);

    input().tapKey(engine::KeyCode::Escape);
    step();
    step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pressHud("Main menu");
    step();
    ASSERT_EQ(activeScene(), "Mainmenu");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    click("Canvas/Back");
    step();
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_EQ(errors(), "");
}

}  // namespace
