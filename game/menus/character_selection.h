#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

// The second garage: browse four robots, buy with cash, or ask for a rewarded ad when short.
class character_selection : public engine::Behaviour {
  public:
    static void describe(engine::Describe<character_selection>& d);

    // The watch-video button asked for a rewarded ad: the next earned reward pays 1000 cash.
    static bool isrewardedgiven;
    // The ad service's claim on an earned reward: true, and the flag cleared, when the flag was set.
    static bool TakeRewardClaim();

    engine::Ref<engine::Button> right;                      // browse forward, default none
    engine::Ref<engine::Button> left;                       // browse back, default none
    engine::Ref<engine::Button> next;                       // go on with the robot shown, default none
    std::vector<engine::Ref<engine::GameObject>> charater;  // the four robots, default none
    engine::Ref<engine::GameObject> lock_image;             // shown over a robot not bought, default none
    engine::Ref<engine::GameObject> buy_button;             // default none
    std::vector<int> cash_to_buy;                           // price per robot index, cash, default none
    engine::Ref<engine::Text> cash_show;                    // cash label, default none
    engine::Ref<engine::Text> Price;                        // price label, default none
    engine::Ref<engine::GameObject> Watchadpanel;           // offer shown when cash is short, default none
    engine::Ref<engine::GameObject> Watchadpanel1;          // second ad offer panel, default none
    engine::Ref<engine::AudioClip> unlockSound;             // jingle of a robot bought, default none

    void Start() override;
    void Update() override;
    void on_right_button();
    void on_left_button();
    void on_buy_button();
    void Watchaddspanel();
    void Watchvideoo();
    void on_next_button();
    void back_button();

    int currentIndex() const { return current_index; }
    int cachedCash() const { return cash; }

  private:
    void ownershipCheck();
    void unlockShown();

    int current_index = 0;
    int cash = 0;
};

}  // namespace game
