/*
 * Runs a garage screen where the player browses robots, buys them and selects one. Update reads
 * cash and ownership from PlayerPrefs each frame and sets the price and buttons for ActiveIndex,
 * so a purchase only has to write to PlayerPrefs. Alongside it, four methods chained by Invoke
 * keep switching between the robot and car models. IsSelected stops that chain once the player
 * selects a robot or leaves.
 */
#include "game/menus/PlayerSelectionTranformation.h"

#include <string>

#include "game/shared/ButtonClick.h"
#include "game/shared/ListEntry.h"
#include "game/shared/PrefKeys.h"
#include "game/shared/Scenes.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

// A copy of the stored balance that Update overwrites each frame, so a change made only here is
// lost.
int PlayerSelectionTranformation::PlayerCash = 0;
bool PlayerSelectionTranformation::isreward = false;

namespace {

// Writes into the existing material and does not swap the reference, so whatever shares that
// material takes on the new values.
void copyMaterial(engine::Material& into, const engine::Material& from) {
    into.color = from.color;
    into.emission = from.emission;
    into.smoothness = from.smoothness;
}

// Indexed by ActiveIndex. Slot 0 is null because the first robot has no ownership key, so only 1
// to 3 may be used to look up a key.
const char* const kOwnedKeys[] = {nullptr, PrefKeys::Player2Active, PrefKeys::Player3Active,
                                  PrefKeys::Player4Active};

}  // namespace

void PlayerSelectionTranformation::describe(engine::Describe<PlayerSelectionTranformation>& d) {
    using P = PlayerSelectionTranformation;
    d.field("Transformer", &P::Transformer).field("Car", &P::Car);
    d.field("Player1cost", &P::Player1cost).field("Player2cost", &P::Player2cost);
    d.field("Player3cost", &P::Player3cost).field("Player4cost", &P::Player4cost);
    d.field("PurchaseGUI", &P::PurchaseGUI).field("InsufficientCashGUI", &P::InsufficientCashGUI);
    d.field("PlayerCashText", &P::PlayerCashText).field("PlayerCostText", &P::PlayerCostText);
    d.field("SelectButton", &P::SelectButton).field("BuyButton", &P::BuyButton);
    d.field("LoadingImage", &P::LoadingImage).field("LoadimgText", &P::LoadimgText);
    d.field("FadeImage", &P::FadeImage);
    d.field("mainhelimat", &P::mainhelimat).field("mainhelimat1", &P::mainhelimat1);
    d.field("helimat", &P::helimat).field("helimat1", &P::helimat1);
    d.field("unlockSound", &P::unlockSound);
    d.field("Transition", &P::Transition).field("Istransformed", &P::Istransformed);
    d.method("NextPlayer", &P::NextPlayer).method("PreviousPlayer", &P::PreviousPlayer);
    d.method("Buy", &P::Buy).method("Yes", &P::Yes).method("No", &P::No);
    d.method("SelectPlayer", &P::SelectPlayer).method("BacktoMenu", &P::BacktoMenu);
    // The two scene loaders and the four model-switching methods are also named as strings in
    // Invoke calls, so a rename has to cover both places.
    d.method("LoadScene", &P::LoadScene).method("LoadScene2", &P::LoadScene2);
    d.method("TransformerToCar", &P::TransformerToCar);
    d.method("WaitTransformertoCar", &P::WaitTransformertoCar);
    d.method("CartoTransformer", &P::CartoTransformer);
    d.method("WaitCarToTransformer", &P::WaitCarToTransformer);
    d.method("showreward", &P::showreward).method("ShowRewardedAd", &P::ShowRewardedAd);
}

void PlayerSelectionTranformation::Start() {
    ButtonClickSound = FindClickObject();
    copyMaterial(*mainhelimat, *helimat);
    copyMaterial(*mainhelimat1, *helimat1);
    FadeAnimator = Ref<engine::Animator>(FadeImage->GetComponent<engine::Animator>());
    engine::AudioListener::pause = false;
    engine::Time::SetTimeScale(1);
    // Replaces the reference with the Text component found through it, which Update then writes to
    // every frame.
    PlayerCashText = Ref<engine::Text>(PlayerCashText->GetComponent<engine::Text>());
    PlayerCostText = Ref<engine::Text>(PlayerCostText->GetComponent<engine::Text>());
    // Starts from a known state, with robot 0 as the one visible model, because the first switch
    // is from robot to car.
    hideAllModels();
    ActiveIndex = 0;
    ListEntry(Transformer, 0)->SetActive(true);
    ListEntry(Car, 0)->SetActive(false);
    // Begins the cycle: the fade sound plays at 1 second, the car appears at 2, the sound plays
    // again at 3 and the robot returns at 4.
    Invoke("TransformerToCar", 1);
}

// The price is a reference to the cost field itself, so zeroing it lasts beyond this call. An
// owned value other than 0 or 1 leaves the buttons alone.
void PlayerSelectionTranformation::shopStateFor(int& price, int owned) {
    // Read before the owned branch zeroes the price: a robot costing 500 shows 500$ for one more
    // frame after it is bought, then 0$.
    CurrentPlayerCash = price;
    if (owned == 0) {
        SelectButton->SetActive(false);
        BuyButton->SetActive(true);
    } else if (owned == 1) {
        price = 0;  // the displayed price drops to 0 from the next frame on
        SelectButton->SetActive(true);
        BuyButton->SetActive(false);
    }
}

void PlayerSelectionTranformation::Update() {
    PlayerCash = PlayerPrefs::GetInt(PrefKeys::PlayerCash, 0);
    PlayerCashText->text = std::to_string(PlayerCash) + "$";
    Player2Active = PlayerPrefs::GetInt(PrefKeys::Player2Active, 0);
    Player3Active = PlayerPrefs::GetInt(PrefKeys::Player3Active, 0);
    Player4Active = PlayerPrefs::GetInt(PrefKeys::Player4Active, 0);
    switch (ActiveIndex) {
        case 0:
            SelectButton->SetActive(true);
            BuyButton->SetActive(false);
            // CurrentPlayerCash holds the price of the robot on show, while PlayerCash is the
            // balance.
            CurrentPlayerCash = Player1cost;
            break;
        case 1:
            shopStateFor(Player2cost, Player2Active);
            break;
        case 2:
            shopStateFor(Player3cost, Player3Active);
            break;
        case 3:
            shopStateFor(Player4cost, Player4Active);
            break;
        // An index beyond 3 has no cost field, so the price and buttons of the last robot stay.
        default:
            break;
    }
    PlayerCostText->text = std::to_string(CurrentPlayerCash) + "$";
}

void PlayerSelectionTranformation::click() { PlayClick(ButtonClickSound); }

void PlayerSelectionTranformation::hideAllModels() {
    for (auto& model : Transformer) model->SetActive(false);
    for (auto& model : Car) model->SetActive(false);
}

void PlayerSelectionTranformation::showLoadingCover() {
    LoadingImage->SetActive(true);
    LoadimgText->SetActive(true);
}

// Whichever model of the old robot is showing gives way to the same model of the new one, so the
// turntable phase carries over.
void PlayerSelectionTranformation::browseTo(int next) {
    const int previous = ActiveIndex;
    if (ListEntry(Transformer, previous)->activeSelf()) {
        Transformer[static_cast<size_t>(previous)]->SetActive(false);
        ListEntry(Transformer, next)->SetActive(true);
    }
    if (ListEntry(Car, previous)->activeSelf()) {
        Car[static_cast<size_t>(previous)]->SetActive(false);
        ListEntry(Car, next)->SetActive(true);
    }
    // The switching methods read ActiveIndex when they fire, so a switch already scheduled now
    // acts on the new robot and the timer needs no restart.
    ActiveIndex = next;
}

void PlayerSelectionTranformation::NextPlayer() {
    click();
    const int last = static_cast<int>(Transformer.size()) - 1;
    // Wraps at the end: with four robots, index 3 leads to 0. The count comes from Transformer, so
    // Car needs an entry for each of the same indexes.
    browseTo(ActiveIndex < last ? ActiveIndex + 1 : 0);
}

void PlayerSelectionTranformation::PreviousPlayer() {
    click();
    const int last = static_cast<int>(Transformer.size()) - 1;
    browseTo(ActiveIndex >= 1 ? ActiveIndex - 1 : last);
}

void PlayerSelectionTranformation::Buy() {
    click();
    // An exact match is enough: 500 in cash against a price of 500 opens the purchase panel.
    // Nothing is charged until Yes.
    if (PlayerCash < CurrentPlayerCash)
        InsufficientCashGUI->SetActive(true);
    else
        PurchaseGUI->SetActive(true);
}

void PlayerSelectionTranformation::Yes() {
    click();
    if (ActiveIndex >= 1 && ActiveIndex <= 3) PlayerPrefs::SetInt(kOwnedKeys[ActiveIndex], 1);
    // Uses the balance and price from the latest Update, which Buy has compared: 1200 less 500
    // stores 700, and the next Update displays it.
    PlayerPrefs::SetInt(PrefKeys::PlayerCash, PlayerCash - CurrentPlayerCash);
    // Closes whichever panel is open, so the purchase path shares it, click sound included.
    No();
    PlayJingle(unlockSound);
}

void PlayerSelectionTranformation::No() {
    click();
    if (PurchaseGUI->activeSelf()) PurchaseGUI->SetActive(false);
    if (InsufficientCashGUI->activeSelf()) InsufficientCashGUI->SetActive(false);
}

void PlayerSelectionTranformation::SelectPlayer() {
    click();
    if (ActiveIndex >= 0 && ActiveIndex <= 3) PlayerPrefs::SetInt(PrefKeys::SelectedPlayer, ActiveIndex);
    // Set before the wait begins, so a switch that is still scheduled returns early and does not
    // bring a model back behind the loading cover.
    IsSelected = true;
    hideAllModels();
    showLoadingCover();
    Invoke("LoadScene", 5);
}

// Shuts the screen down as SelectPlayer does but stores nothing, so the earlier selection stands.
void PlayerSelectionTranformation::BacktoMenu() {
    click();
    IsSelected = true;
    hideAllModels();
    showLoadingCover();
    Invoke("LoadScene2", 5);
}

void PlayerSelectionTranformation::LoadScene() { engine::SceneManager::LoadScene(Scenes::LevelSelection); }

void PlayerSelectionTranformation::LoadScene2() { engine::SceneManager::LoadScene(Scenes::MainMenu); }

void PlayerSelectionTranformation::playFadeSound() {
    Ref<engine::AudioSource>(FadeImage->GetComponent<engine::AudioSource>())->Play();
}

// The sound leads and the models change a second later, in WaitTransformertoCar.
void PlayerSelectionTranformation::TransformerToCar() {
    if (IsSelected) return;
    playFadeSound();
    Invoke("WaitTransformertoCar", 1);
}

void PlayerSelectionTranformation::WaitTransformertoCar() {
    // Tested again at each stage, because the player may select or leave during the second between
    // two of them.
    if (IsSelected) return;
    ListEntry(Transformer, ActiveIndex)->SetActive(false);
    ListEntry(Car, ActiveIndex)->SetActive(true);
    Invoke("CartoTransformer", 1);
}

void PlayerSelectionTranformation::CartoTransformer() {
    if (IsSelected) return;
    playFadeSound();
    Invoke("WaitCarToTransformer", 1);
}

void PlayerSelectionTranformation::WaitCarToTransformer() {
    if (IsSelected) return;
    ListEntry(Car, ActiveIndex)->SetActive(false);
    ListEntry(Transformer, ActiveIndex)->SetActive(true);
    // Closes the loop, so each model stays for two seconds and a full round takes four.
    Invoke("TransformerToCar", 1);
}

}  // namespace game
