/*
 * Runs the level choice: Start takes the covers off unlocked levels, LoadLevel turns a button's
 * text into levelnumber, and a delayed LoadScene opens the objective scene. Back uses the same
 * cover and delay on its way to the main menu. Because levelnumber is static, it outlives this
 * object when the scene changes.
 */
#include "game/menus/LevelSelectionManager.h"

#include <charconv>

#include "game/ads/AdsManager.h"
#include "game/shared/ButtonClick.h"
#include "game/shared/PrefKeys.h"
#include "game/shared/Scenes.h"
#include "platform/audio/AudioListener.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

int LevelSelectionManager::levelnumber = 0;

void LevelSelectionManager::describe(engine::Describe<LevelSelectionManager>& d) {
    d.field("LevelLocked", &LevelSelectionManager::LevelLocked);
    d.field("LoadingImage", &LevelSelectionManager::LoadingImage);
    d.field("LevelUnlocked", &LevelSelectionManager::LevelUnlocked);
    d.field("Levelcount", &LevelSelectionManager::Levelcount);
    d.field("LoadingText", &LevelSelectionManager::LoadingText);
    d.field("leveltoLoad", &LevelSelectionManager::leveltoLoad);
    d.method("LoadLevel", &LevelSelectionManager::LoadLevel);
    d.method("LoadScene", &LevelSelectionManager::LoadScene);
    d.method("Back", &LevelSelectionManager::Back);
    d.method("LoadScene2", &LevelSelectionManager::LoadScene2);
}

void LevelSelectionManager::Start() {
    ButtonClickSound = FindClickObject();
    engine::AudioListener::pause = false;
    engine::Time::SetTimeScale(1);
    // A count above the number of covers hides them all and no more.
    int unlocked = engine::PlayerPrefs::GetInt(PrefKeys::LevelRequested, 0);
    // With a stored count of 3, the covers at indexes 0 to 2 go; the default of 0 removes none.
    for (int i = 0; i < unlocked && i < static_cast<int>(LevelLocked.size()); ++i)
        LevelLocked[static_cast<size_t>(i)]->SetActive(false);
}

bool LevelSelectionManager::ParseLevel(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars accepts a minus but no plus, so a leading plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    // Turns down empty text, a lone "+" and "+-5", which would otherwise be read as -5 once the
    // plus is gone.
    if (first == last || (first != text.data() && *first == '-')) return false;
    auto [end, error] = std::from_chars(first, last, out);
    // Parsing must reach the end of the text: "7a" yields 7 but stops at the letter and fails. A
    // number too large for int fails through error.
    return error == std::errc() && end == last;
}

void LevelSelectionManager::LoadLevel(std::string Level) {
    AdsManager::Instance()->ShowInterstitial();
    PlayClick(ButtonClickSound);
    int parsed = 0;
    if (!ParseLevel(Level, parsed)) {
        engine::Debug::LogError("LoadLevel: '" + Level + "' is not a level number");
        return;
    }
    // Set only after a successful parse, so bad text leaves the earlier choice in place and starts
    // no load.
    levelnumber = parsed;
    LoadingImage->SetActive(true);
    Invoke("LoadScene", 2);
}

void LevelSelectionManager::LoadScene() { engine::SceneManager::LoadScene(Scenes::Objective); }

void LevelSelectionManager::Back() {
    AdsManager::Instance()->ShowInterstitial();
    PlayClick(ButtonClickSound);
    LoadingImage->SetActive(true);
    Invoke("LoadScene2", 2);
}

void LevelSelectionManager::LoadScene2() { engine::SceneManager::LoadScene(Scenes::MainMenuIndex); }

}  // namespace game
