#pragma once

// Preference store keys shared by the game's behaviours. Keys are case-sensitive; an absent key
// reads as 0.
namespace game::PrefKeys {

inline constexpr const char* PlayerCash = "PlayerCash";          // cash balance
inline constexpr const char* SelectedPlayer = "SelectedPlayer";  // robot 0-3 chosen in the garage
inline constexpr const char* Player2Active = "Player2Active";    // 1 once robot 2 is bought
inline constexpr const char* Player3Active = "Player3Active";    // 1 once robot 3 is bought
inline constexpr const char* Player4Active = "Player4Active";    // 1 once robot 4 is bought
inline constexpr const char* SecondGaragePlayer = "player";      // robot 0-3 chosen in the second garage
inline constexpr const char* SecondGarageRobot2 = "1";           // 1 once bought in the second garage
inline constexpr const char* SecondGarageRobot3 = "2";           // 1 once bought in the second garage
inline constexpr const char* SecondGarageRobot4 = "3";           // 1 once bought in the second garage
inline constexpr const char* LevelRequested = "LevelRequested";  // lock covers hidden in level selection
inline constexpr const char* EnemiesCount = "EnemiesCount";      // progress counter of the current level
inline constexpr const char* PlayersCarDestroys =
    "PlayersCarDestroys";                                      // 1 once the player's car is destroyed
inline constexpr const char* Enemiesbox = "Enemiesbox";        // targets destroyed in level 1
inline constexpr const char* EnemiesPlane = "EnemiesPlane";    // planes destroyed in level 2
inline constexpr const char* GamePoints = "GamePoints";        // score of the current submarine run
inline constexpr const char* enemydie = "enemydie";            // one-shot: a torpedo target died
inline constexpr const char* Points = "Points";                // points over all submarine runs
inline constexpr const char* PlayerHit = "PlayerHit";          // 1 while the robot's punch is under way
inline constexpr const char* MTorpedos = "MTorpedos";          // multiple-torpedo pickup taken
inline constexpr const char* GTorpedos = "GTorpedos";          // guided-torpedo pickup taken
inline constexpr const char* Once = "Once";                    // consent panel accepted
inline constexpr const char* locks1 = "locks1";                // checkpoint chain: unlock counter
inline constexpr const char* currentlevel1 = "currentlevel1";  // checkpoint chain: current level
inline constexpr const char* CurrentCash = "CurrentCash";      // checkpoint chain: cash

}  // namespace game::PrefKeys
