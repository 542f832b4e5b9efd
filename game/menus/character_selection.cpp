/*
 * Walks one index through four robots and keeps the models, lock, buy and next buttons in step
 * with it. Each browse step first sets the look of a robot not owned, then ownershipCheck lifts it
 * if the store holds a purchase. Cash, purchases and the final choice live in PlayerPrefs, which
 * is how they reach other scenes. The rewarded ad is tied in by a static flag that is raised here
 * and taken once through TakeRewardClaim.
 */
#include "game/menus/character_selection.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/shared/ButtonClick.h"
#include "game/shared/ListEntry.h"
#include "game/shared/PrefKeys.h"
#include "platform/assets/AudioClip.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;
using engine::SceneManager;

bool character_selection::isrewardedgiven = false;

namespace {
// Indexed by robot. Robot 0 has no purchase key, so its entry is null and must not be passed to
// PlayerPrefs; the users of this table check for 1 to 3 first.
const char* const kBoughtKeys[] = {nullptr, PrefKeys::SecondGarageRobot2, PrefKeys::SecondGarageRobot3,
                                   PrefKeys::SecondGarageRobot4};
}

void character_selection::describe(engine::Describe<character_selection>& d) {
    using C = character_selection;
    d.field("right", &C::right).field("left", &C::left).field("next", &C::next);
    d.field("charater", &C::charater).field("lock_image", &C::lock_image);
    d.field("buy_button", &C::buy_button).field("cash_to_buy", &C::cash_to_buy);
    d.field("cash_show", &C::cash_show).field("Price", &C::Price);
    d.field("Watchadpanel", &C::Watchadpanel).field("Watchadpanel1", &C::Watchadpanel1);
    d.field("unlockSound", &C::unlockSound);
    d.method("on_right_button", &C::on_right_button).method("on_left_button", &C::on_left_button);
    d.method("on_buy_button", &C::on_buy_button).method("Watchaddspanel", &C::Watchaddspanel);
    d.method("Watchvideoo", &C::Watchvideoo).method("on_next_button", &C::on_next_button);
    d.method("back_button", &C::back_button);
}

// Opens on robot 0, which needs no purchase: no lock, no buy button, and nothing to the left of
// it.
void character_selection::Start() {
    cash = PlayerPrefs::GetInt(PrefKeys::PlayerCash, 0);
    left->interactable = false;
    ListEntry(charater, current_index)->SetActive(true);
    lock_image->SetActive(false);
    cash_show->text = std::to_string(cash);
    buy_button->SetActive(false);
}

// Reading the store every frame lets cash paid in from elsewhere appear without a call to this
// class. The price list needs an entry for each index reached, robot 0 included.
void character_selection::Update() {
    Price->text = std::to_string(ListEntry(cash_to_buy, current_index));
    cash_show->text = std::to_string(PlayerPrefs::GetInt(PrefKeys::PlayerCash, 0));
}

void character_selection::unlockShown() {
    buy_button->SetActive(false);
    next->interactable = true;
    lock_image->SetActive(false);
}

// Only ever unlocks, so callers must put up the locked look before calling it; otherwise the
// previous robot's state would stay.
void character_selection::ownershipCheck() {
    if (current_index < 1 || current_index > 3) return;
    if (PlayerPrefs::GetInt(kBoughtKeys[current_index], 0) == 1) unlockShown();
}

// From robot 2 the step lands on 3, the last one, and turns the right button off, which keeps the
// index inside the list. The old model is hidden before the index moves, as the index is the only
// record of which one is showing.
void character_selection::on_right_button() {
    left->interactable = true;
    ListEntry(charater, current_index)->SetActive(false);
    current_index += 1;
    lock_image->SetActive(true);
    ListEntry(charater, current_index)->SetActive(true);
    next->interactable = false;
    buy_button->SetActive(true);
    if (current_index == 3) right->interactable = false;
    ownershipCheck();
}

// Mirrors the step to the right, except that robot 0 can be reached: from 1 the index becomes 0,
// left goes off and the robot is usable without a purchase. For 0 the closing ownershipCheck does
// nothing.
void character_selection::on_left_button() {
    right->interactable = true;
    ListEntry(charater, current_index)->SetActive(false);
    current_index -= 1;
    ListEntry(charater, current_index)->SetActive(true);
    if (current_index == 0) {
        left->interactable = false;
        next->interactable = true;
        lock_image->SetActive(false);
        buy_button->SetActive(false);
    } else {
        lock_image->SetActive(true);
        next->interactable = false;
        buy_button->SetActive(true);
    }
    ownershipCheck();
}

// The check uses the balance cached at start or at the last purchase; the new balance is taken
// from the store.
void character_selection::on_buy_button() {
    const int price = ListEntry(cash_to_buy, current_index);
    if (price >= cash) {
        Watchadpanel->SetActive(true);
        return;
    }
    cash = PlayerPrefs::GetInt(PrefKeys::PlayerCash, 0) - price;
    PlayerPrefs::SetInt(PrefKeys::PlayerCash, cash);
    if (current_index >= 1 && current_index <= 3) {
        // The value 1 is exactly what ownershipCheck tests for, so the robot stays unlocked on
        // later visits.
        PlayerPrefs::SetInt(kBoughtKeys[current_index], 1);
        unlockShown();
        PlayJingle(unlockSound);
    }
}

void character_selection::Watchaddspanel() { Watchadpanel1->SetActive(true); }

void character_selection::Watchvideoo() {
    AdsManager::Instance()->ShowRewarded();
    isrewardedgiven = true;
}

// Reading the claim also spends it: after one true, further calls give false until Watchvideoo
// raises the flag again.
bool character_selection::TakeRewardClaim() {
    if (!isrewardedgiven) return false;
    isrewardedgiven = false;
    return true;
}

void character_selection::on_next_button() {
    // Stored before the load, because charactermanager reads this key in its Start to pick the
    // materials.
    PlayerPrefs::SetInt(PrefKeys::SecondGaragePlayer, current_index);
    // Next and back go by build order, so this scene's neighbours in the build list decide where
    // the buttons lead.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

void character_selection::back_button() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex - 1);
}

}  // namespace game
