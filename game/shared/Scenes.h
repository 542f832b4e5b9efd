#pragma once

// Scenes the game loads by name, and the build indices it loads by number; content's build list
// must put the indexed scenes there.
namespace game::Scenes {

inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* PlayerSelection = "PlayerSelection";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* Objective = "Objective";
inline constexpr const char* Submarine = "Submarine";
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* SubmarineMenu = "SubmarineMenu";
// The flight HUD's main menu button asks for this spelling.
inline constexpr const char* Mainmenu = "Mainmenu";
inline constexpr const char* AirCombat = "AirCombat";  // the air-combat mode's battle

inline constexpr int FirstIndex = 0;     // the first scene of the build list
inline constexpr int MainMenuIndex = 1;  // the main menu
inline constexpr int LevelIndex = 4;     // the level scene, where all ten levels are played

}  // namespace game::Scenes
