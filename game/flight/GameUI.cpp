/*
 * Draws the flight HUD and the pause and game over screens, with Mode deciding which one a pass
 * shows. Every pass sets the player's input and the mouse lock anew to suit the mode, so changing
 * Mode is enough to move between screens, and code outside can do it too. Only the pause stops
 * time, and both of its buttons start it again. The player and its weapons are looked up together,
 * and again while no player is found.
 */
#include "game/flight/GameUI.h"

#include <string>

#include "game/flight/DamageManager.h"
#include "game/flight/GameManager1.h"
#include "game/flight/PlayerController1.h"
#include "game/shared/Scenes.h"
#include "platform/aircombat/MouseLock.h"
#include "platform/aircombat/WeaponController.h"
#include "platform/aircombat/WeaponLauncher.h"
#include "platform/assets/Texture.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GUISkin.h"
#include "platform/input/Input.h"

namespace game {

using engine::GUI;
using engine::Rect;
using engine::TextAnchor;

namespace {

// Layout is worked out in whole numbers and converted last, so halves are cut: a width of 801 has
// its middle at 400.
float f(int v) { return static_cast<float>(v); }

void labelStyle(TextAnchor alignment, int fontSize) {
    // Changes the current skin itself, so the setting holds for all later labels until the next
    // call; each group of labels sets its own style first.
    GUI::skin().label.alignment = alignment;
    GUI::skin().label.fontSize = fontSize;
}

}  // namespace

void GameUI::describe(engine::Describe<GameUI>& d) {
    d.field("skin", &GameUI::skin)
        .field("Logo", &GameUI::Logo)
        .field("Mode", &GameUI::Mode)
        .field("Plate", &GameUI::Plate)
        .field("ScreenShade", &GameUI::ScreenShade);
}

void GameUI::findPlayer() {
    play = engine::Object::FindObjectOfType<PlayerController1>();
    // Renewed along with the player, so the weapon never belongs to an aircraft other than the one
    // in play.
    weapon = play ? play->GetComponent<engine::WeaponController>() : nullptr;
}

void GameUI::Start() {
    game = engine::Object::FindObjectOfType<GameManager1>();
    findPlayer();
}

void GameUI::holdMouse(bool locked) {
    // Does nothing in a scene without a MouseLock.
    if (auto* lock = engine::Object::FindObjectOfType<engine::MouseLock>()) lock->MouseLocked = locked;
}

void GameUI::OnGUI() {
    if (skin) GUI::SetSkin(*skin);
    // The HUD keeps clear of a banner along the screen's edge.
    const Rect area = GUI::SafeArea();
    // Positions from here on are relative to this area, which is why the layout uses its size
    // rather than the screen's.
    GUI::BeginArea(area);
    const int w = static_cast<int>(area.width);
    const int h = static_cast<int>(area.height);
    switch (Mode) {
        case kPlaying:
            // Shown from the next pass.
            if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Mode = kPaused;
            drawPlaying(w, h);
            break;
        case kPaused:
            if (play) play->Active = false;
            holdMouse(false);
            // Set again on every paused pass. Resume still works, because it changes Mode as well
            // and the next pass no longer comes here.
            engine::Time::SetTimeScale(0.0f);
            drawScreen(w, h, "Pause");
            if (GUI::Button(Rect(f(w / 2 - 150), f(h / 2 + 50), 300, 40), "Resume")) {
                // The next pass goes through drawPlaying, which gives the player control and locks
                // the mouse again.
                Mode = kPlaying;
                engine::Time::SetTimeScale(1.0f);
            }
            if (GUI::Button(Rect(f(w / 2 - 150), f(h / 2 + 100), 300, 40), "Main menu")) {
                // The time scale is a global setting, not part of this screen, so it is put back
                // before leaving.
                engine::Time::SetTimeScale(1.0f);
                Mode = kPlaying;
                engine::SceneManager::LoadScene(Scenes::Mainmenu);
            }
            break;
        case kGameOver:
            // Time runs on behind this screen, so there is no time scale to restore before loading
            // a scene. Escape is not read here either.
            if (play) play->Active = false;
            holdMouse(false);
            drawScreen(w, h, "Game Over");
            if (GUI::Button(Rect(f(w / 2 - 150), f(h / 2 + 50), 300, 40), "Restart"))
                engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
            if (GUI::Button(Rect(f(w / 2 - 150), f(h / 2 + 100), 300, 40), "Main menu"))
                engine::SceneManager::LoadScene(Scenes::Mainmenu);
            break;
        // An unknown mode draws nothing, but the area opened above is still closed.
        default:
            break;
    }
    GUI::EndArea();
}

void GameUI::drawPlaying(int w, int h) {
    if (!play) {
        // Only looks for the player in this pass; the HUD appears from the next pass that has one.
        findPlayer();
        return;
    }
    play->Active = true;
    // Back from the pause the mouse flies the aircraft again.
    holdMouse(true);
    labelStyle(TextAnchor::UpperLeft, 30);
    GUI::Label(Rect(20, 20, 200, 50), "Kills " + std::to_string(game->Killed));
    GUI::Label(Rect(20, 60, 200, 50), "Score " + std::to_string(game->Score));
    labelStyle(TextAnchor::UpperRight, 30);
    const DamageManager& armour = *engine::Ref<DamageManager>(play->GetComponent<DamageManager>());
    GUI::Label(Rect(f(w - 220), 20, 200, 50), "ARMOR " + std::to_string(armour.HP));

    const engine::WeaponLauncher& launcher = *weapon->Current();
    // A plate and the weapon's name beside its icon, so a glance tells gun from missiles.
    if (Plate) GUI::DrawTexture(Rect(f(w - 250), f(h - 130), 240, 120), Plate);
    if (!launcher.DisplayName.empty()) {
        labelStyle(TextAnchor::MiddleRight, 26);
        // The label ends at w - 110, ten units short of the icon's left edge at w - 100.
        GUI::Label(Rect(f(w - 245), f(h - 85), 135, 50), launcher.DisplayName);
    }
    labelStyle(TextAnchor::UpperRight, 16);
    if (launcher.Icon) GUI::DrawTexture(Rect(f(w - 100), f(h - 100), 80, 80), launcher.Icon);
    const Rect ammo(f(w - 230), f(h - 120), 200, 30);
    // ReloadingProcess counts down, so 0.25 left reads as 75%. An empty weapon that is not
    // reloading shows 0, and one with infinite ammo shows neither text.
    if (launcher.Ammo <= 0 && launcher.ReloadingProcess > 0.0f && !launcher.InfinityAmmo)
        GUI::Label(ammo, "Reloading " +
                             std::to_string(static_cast<int>((1.0f - launcher.ReloadingProcess) * 100.0f)) +
                             "%");
    else if (!launcher.InfinityAmmo)
        GUI::Label(ammo, std::to_string(launcher.Ammo));
    labelStyle(TextAnchor::UpperLeft, 16);
    GUI::Label(Rect(20, f(h - 50), 250, 30), "R Mouse : Switch Guns C : Change Camera");
}

void GameUI::drawScreen(int w, int h, const char* title) {
    // The title and buttons would otherwise sit on the aircraft and a bright sky.
    if (ScreenShade) GUI::DrawTexture(Rect(0, 0, f(w), f(h)), ScreenShade);
    // Reaches from 10 above the middle to 160 below it, enough for the title and both buttons, the
    // lower of which ends at 140. Moving a button means checking this size.
    if (Plate) GUI::DrawTexture(Rect(f(w / 2 - 180), f(h / 2 - 10), 360, 170), Plate);
    labelStyle(TextAnchor::MiddleCenter, 30);
    GUI::Label(Rect(0, f(h / 2 + 10), f(w), 30), title);
    if (Logo) {
        const engine::Texture& logo = *Logo;
        // Centred by its own width: on a 800 wide area a 256 wide logo starts at 400 - 128 = 272.
        // The top is fixed at 150 above the middle, so a logo taller than 140 reaches into the
        // plate.
        GUI::DrawTexture(Rect(f(w / 2 - logo.width / 2), f(h / 2 - 150), f(logo.width), f(logo.height)),
                         Logo);
    }
}

}  // namespace game
