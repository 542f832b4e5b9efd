/*
 * Sets up the chosen level in one pass at start: it activates the level's object, moves the player
 * if the level has its own start point, and sets the number of kills needed. The level number
 * comes from the level selection and counts from 1. Levels 1 and 2 leave the kill target alone.
 */
#include "game/missions/LevelManager.h"

#include <string>

#include "game/core/GameControllerMain.h"
#include "game/menus/LevelSelectionManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

// Start point entry of the level, or -1 where the scene's own placement stands.
int startPointOf(int level) {
    switch (level) {
        case 4:
        case 5:
        case 10:
            return 0;
        case 6:
        case 7:
            return 1;
        case 8:
        case 9:
            return 2;
        default:
            return -1;
    }
}

// Levels without a case of their own, such as 5 or 10, need 6 kills.
int killTargetOf(int level) {
    switch (level) {
        case 3:
            return 3;
        case 4:
            return 5;
        case 6:
            return 8;
        default:
            return 6;
    }
}

// Checks the index so that a short list raises an error naming the list and entry, instead of
// reading past its end.
const engine::Ref<engine::GameObject>& entry(const std::vector<engine::Ref<engine::GameObject>>& list,
                                             int index, const char* name) {
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw engine::MissingReference(std::string(name) + " has no entry " + std::to_string(index));
    return list[static_cast<size_t>(index)];
}

}  // namespace

void LevelManager::describe(engine::Describe<LevelManager>& d) {
    d.field("levels", &LevelManager::levels)
        .field("Playerposobj", &LevelManager::Playerposobj)
        .field("Player", &LevelManager::Player);
}

void LevelManager::Start() {
    const int level = LevelSelectionManager::levelnumber;
    engine::Debug::Log("level num is" + std::to_string(level));
    // A target left from an earlier level must not judge this one if this start stops short.
    if (level >= 3) GameControllerMain::TotalEnemies = 0;
    // Levels count from 1 and the list from 0: level 3 is entry 2, and level 0 asks for entry -1,
    // which throws.
    entry(levels, level - 1, "levels")->SetActive(true);
    if (const int start = startPointOf(level); start >= 0) {
        const engine::Transform& point = entry(Playerposobj, start, "Playerposobj")->transform();
        Player->transform().SetPositionAndRotation(point.position(), point.rotation());
    }
    // Comes last, so the target is set only once the level and start point were found.
    if (level >= 3) GameControllerMain::TotalEnemies = killTargetOf(level);
}

}  // namespace game
