/*
 * Decides when a level is won or lost and drives the panels and scene changes that follow. Update
 * polls counters kept in PlayerPrefs and the player's health, then Wait or Wait2 latches the
 * outcome and schedules LevelLose or LevelComplete. Those panels and the pause menu stop time, so
 * the ways out of them start it again before a delayed scene load. Static state outlives the
 * scene, and Start resets only part of it.
 */
#include "game/core/GameControllerMain.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/menus/LevelSelectionManager.h"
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

using engine::PlayerPrefs;
using engine::SceneManager;
using engine::Time;

// The kill target, where 0 or less means not set. Start leaves it alone, so it keeps its value
// across scene loads until other code writes it.
int GameControllerMain::TotalEnemies = 0;
// Being static, a loss would carry over into the reloaded scene if Start did not clear it.
bool GameControllerMain::IsGameOver = false;

namespace {

constexpr int kTransformButtons = 4;
constexpr int kWinReward = 200;
constexpr int kLastLevel = 10;
constexpr float kOutcomeDelay = 2.0f;
constexpr float kLeaveDelay = 2.0f;
constexpr float kNextLevelDelay = 4.0f;

void requestInterstitial() { AdsManager::Instance()->ShowInterstitial(); }

}  // namespace

void GameControllerMain::describe(engine::Describe<GameControllerMain>& d) {
    d.field("LevelCompleteGUI", &GameControllerMain::LevelCompleteGUI);
    d.field("LevelLoseGUI", &GameControllerMain::LevelLoseGUI);
    d.field("PauseGUI", &GameControllerMain::PauseGUI);
    d.field("ExitGUI", &GameControllerMain::ExitGUI);
    d.field("BGMusic", &GameControllerMain::BGMusic);
    d.field("levelFailCLip", &GameControllerMain::levelFailCLip);
    d.field("LevelCompleteClip", &GameControllerMain::LevelCompleteClip);
    d.field("transformbtn", &GameControllerMain::transformbtn);
    d.field("loadingImage", &GameControllerMain::loadingImage);
    d.field("LoadingText", &GameControllerMain::LoadingText);
    d.field("Map", &GameControllerMain::Map);
    d.field("TargetText", &GameControllerMain::TargetText);
    d.field("vthrdprsncontroller", &GameControllerMain::vthrdprsncontroller);
    // Invoke looks methods up by string, so the delayed ones must stay registered under exactly
    // these names.
    d.method("Wait", &GameControllerMain::Wait);
    d.method("Wait2", &GameControllerMain::Wait2);
    d.method("LevelComplete", &GameControllerMain::LevelComplete);
    d.method("LevelLose", &GameControllerMain::LevelLose);
    d.method("PauseMenu", &GameControllerMain::PauseMenu);
    d.method("Resume", &GameControllerMain::Resume);
    d.method("Menu", &GameControllerMain::Menu);
    d.method("No", &GameControllerMain::No);
    d.method("Yes", &GameControllerMain::Yes);
    d.method("WaitForMenu", &GameControllerMain::WaitForMenu);
    d.method("Restart", &GameControllerMain::Restart);
    d.method("WaitForRestart", &GameControllerMain::WaitForRestart);
    d.method("Next", &GameControllerMain::Next);
    d.method("WaitForNext", &GameControllerMain::WaitForNext);
}

void GameControllerMain::Start() {
    // The previous scene may have ended under a stopped clock or with paused audio, so both are
    // restored here.
    Time::SetTimeScale(1);
    TargetText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    engine::AudioListener::pause = false;
    // These counters live in PlayerPrefs and outlast a level, so without the reset Update would
    // judge this level by old kills and losses.
    PlayerPrefs::SetInt(PrefKeys::PlayersCarDestroys, 0);
    PlayerPrefs::SetInt(PrefKeys::EnemiesCount, 0);
    IsGameOver = false;
}

void GameControllerMain::Update() {
    PlayerCarsStatus = PlayerPrefs::GetInt(PrefKeys::PlayersCarDestroys);
    EnemiesCount = PlayerPrefs::GetInt(PrefKeys::EnemiesCount);
    // From level 4 on, the buttons are hidden while the player aims.
    if (LevelSelectionManager::levelnumber >= 4) showTransformButtons(!engine::ThirdPersonController::aiming);
    // Levels 1 and 2 are judged by their own mission controllers.
    if (LevelSelectionManager::levelnumber < 3) return;
    if (PlayerCarsStatus == 1 && !IsGameOver) Wait();
    // Wait has set IsGameOver by now if the car check fired, so both causes in one frame still
    // schedule a single loss.
    if (vthrdprsncontroller->currentHealth <= 0 && !IsGameOver) Wait();
    // No target set (the level's layout never ran): nothing would stop a count of 0 from winning.
    if (TotalEnemies <= 0) {
        // Update comes here every frame while the target is unset, so the error is logged only the
        // first time.
        if (!missingTargetReported_)
            engine::Debug::LogError("level " + std::to_string(LevelSelectionManager::levelnumber) +
                                    " has no kill target set; it cannot be won");
        missingTargetReported_ = true;
        return;
    }
    // At or past the target: two kills in one frame must not step over the win.
    if (EnemiesCount >= TotalEnemies && !isGameColpleted) Wait2();
}

void GameControllerMain::showTransformButtons(bool shown) {
    for (int i = 0; i < kTransformButtons; ++i) {
        // At least four entries are required. A short list throws with the missing index, after
        // the entries before it were already switched.
        if (i >= static_cast<int>(transformbtn.size()))
            throw engine::MissingReference("transformbtn has no entry " + std::to_string(i));
        transformbtn[i]->SetActive(shown);
    }
}

void GameControllerMain::Wait() {
    // Latched before the delay: Update keeps running for those 2 s and would otherwise schedule
    // another loss each frame.
    IsGameOver = true;
    Invoke("LevelLose", kOutcomeDelay);
}

void GameControllerMain::Wait2() {
    // Latched at once for the same reason as in Wait, so progress and reward are counted once per
    // win.
    isGameColpleted = true;
    int requested = PlayerPrefs::GetInt(PrefKeys::LevelRequested);
    // Progress rises by one, and only when it is behind the level played: winning level 5 with 4
    // stored gives 5, while winning level 3 with 4 stored changes nothing.
    if (requested < LevelSelectionManager::levelnumber)
        PlayerPrefs::SetInt(PrefKeys::LevelRequested, requested + 1);
    Invoke("LevelComplete", kOutcomeDelay);
}

// Reuses the music source, so the jingle replaces the background music and loops until the scene
// is left.
void GameControllerMain::playJingle(const engine::Ref<engine::AudioClip>& jingle) {
    BGMusic->clip = jingle;
    BGMusic->loop = true;
    BGMusic->Play();
}

void GameControllerMain::LevelComplete() {
    playJingle(LevelCompleteClip);
    LevelCompleteGUI->SetActive(true);
    // Every win pays the reward, replays included.
    PlayerPrefs::SetInt(PrefKeys::PlayerCash, PlayerPrefs::GetInt(PrefKeys::PlayerCash) + kWinReward);
    Time::SetTimeScale(0);
}

void GameControllerMain::LevelLose() {
    playJingle(levelFailCLip);
    LevelLoseGUI->SetActive(true);
    Time::SetTimeScale(0);
}

void GameControllerMain::PauseMenu() {
    // Stopping the clock does not silence audio, so it is paused separately; Resume undoes both.
    engine::AudioListener::pause = true;
    PauseGUI->SetActive(true);
    Time::SetTimeScale(0);
}

void GameControllerMain::Resume() {
    Time::SetTimeScale(1);
    requestInterstitial();
    engine::AudioListener::pause = false;
    PauseGUI->SetActive(false);
}

void GameControllerMain::Menu() {
    requestInterstitial();
    // Only asks for confirmation: Yes leaves for the main menu, No closes the panel.
    ExitGUI->SetActive(true);
}

void GameControllerMain::No() { ExitGUI->SetActive(false); }

void GameControllerMain::showLoadingCover() {
    loadingImage->SetActive(true);
    LoadingText->SetActive(true);
}

void GameControllerMain::Yes() {
    // The clock must run again first, or the delay before WaitForMenu would not elapse under a
    // panel that stopped it.
    Time::SetTimeScale(1);
    showLoadingCover();
    Invoke("WaitForMenu", kLeaveDelay);
}

void GameControllerMain::WaitForMenu() {
    Time::SetTimeScale(1);
    Map->SetActive(false);
    SceneManager::LoadScene(Scenes::MainMenu);
}

void GameControllerMain::Restart() {
    requestInterstitial();
    Time::SetTimeScale(1);
    // The map goes at once here, whereas on the way to the menu it stays until WaitForMenu.
    Map->SetActive(false);
    showLoadingCover();
    Invoke("WaitForRestart", kLeaveDelay);
}

// Loads the same scene by name; levelnumber is static and unchanged, so the same level is played
// again.
void GameControllerMain::WaitForRestart() { SceneManager::LoadScene(SceneManager::GetActiveScene().name); }

void GameControllerMain::Next(int NextLevel) {
    Time::SetTimeScale(1);
    requestInterstitial();
    // Invoke passes no argument, so the scene index is kept in a member until WaitForNext reads
    // it.
    NextLeveltoLoad = NextLevel;
    showLoadingCover();
    Invoke("WaitForNext", kNextLevelDelay);
}

void GameControllerMain::WaitForNext() {
    Time::SetTimeScale(1);
    // Once stored progress stands at 10 there is no further level to open, so the player returns
    // to the main menu and levelnumber stays as it is.
    if (PlayerPrefs::GetInt(PrefKeys::LevelRequested) == kLastLevel) {
        SceneManager::LoadScene(Scenes::MainMenu);
        return;
    }
    // Raised before the load, so the new scene's controller already sees the new number, for
    // example 5 after level 4.
    LevelSelectionManager::levelnumber += 1;
    SceneManager::LoadScene(NextLeveltoLoad);
}

}  // namespace game
