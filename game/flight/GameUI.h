#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GUISkin;
class Texture;
class WeaponController;
}  // namespace engine

namespace game {

class GameManager1;
class PlayerController1;

// The air combat's HUD on the GUI pass: kills, score, armour and ammunition while playing; the pause
// screen (Escape or the back key) with resume and main menu; the game-over screen with restart and
// main menu. Paused or over, the player's controls are off and the mouse is free.
class GameUI : public engine::Behaviour {
  public:
    static constexpr int kPlaying = 0;
    static constexpr int kGameOver = 1;
    static constexpr int kPaused = 2;

    static void describe(engine::Describe<GameUI>& d);

    engine::Ref<engine::GUISkin> skin;  // applied on every pass when set, default none
    engine::Ref<engine::Texture> Logo;  // on the pause and game-over screens, default none
    engine::Ref<engine::Texture>
        ScreenShade;  // dims the battle behind the pause and game-over screens, default none
    engine::Ref<engine::Texture> Plate;  // backs the weapon's icon, name and ammunition, and the screens'
                                         // title and buttons, default none
    int Mode = kPlaying;                 // 0 playing, 1 game over, 2 paused

    engine::Ref<GameManager1> game;                // the scene's first score
    engine::Ref<PlayerController1> play;           // the scene's first player controls
    engine::Ref<engine::WeaponController> weapon;  // the weapons on play's object

    void Start() override;
    void OnGUI() override;

  private:
    void findPlayer();
    void holdMouse(bool locked);
    void drawPlaying(int w, int h);
    void drawScreen(int w, int h, const char* title);
};

}  // namespace game
