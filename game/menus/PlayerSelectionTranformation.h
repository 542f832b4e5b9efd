#pragma once

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/assets/Material.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

// The garage: a turntable showing each robot alternating with its car, a buy flow with
// confirmation, and select and back behind a loading cover.
class PlayerSelectionTranformation : public engine::Behaviour {
  public:
    static void describe(engine::Describe<PlayerSelectionTranformation>& d);

    // Copy of "PlayerCash" made every frame in the garage; the purchase check reads it.
    static int PlayerCash;
    static bool isreward;  // declared, never used

    std::vector<engine::Ref<engine::GameObject>> Transformer;  // robot model per robot, default none
    std::vector<engine::Ref<engine::GameObject>> Car;          // car model per robot, default none
    int Player1cost = 0;                                       // cash, default 0
    int Player2cost = 500;                                     // cash, default 500
    int Player3cost = 1500;                                    // cash, default 1500
    int Player4cost = 2500;                                    // cash, default 2500
    engine::Ref<engine::GameObject> PurchaseGUI;               // purchase confirmation, default none
    engine::Ref<engine::GameObject> InsufficientCashGUI;       // not-enough-cash panel, default none
    engine::Ref<engine::Text> PlayerCashText;                  // cash label, default none
    engine::Ref<engine::Text> PlayerCostText;                  // price label, default none
    engine::Ref<engine::GameObject> SelectButton;              // default none
    engine::Ref<engine::GameObject> BuyButton;                 // default none
    engine::Ref<engine::GameObject> LoadingImage;              // loading cover, default none
    engine::Ref<engine::GameObject> LoadimgText;               // loading cover text, default none
    engine::Ref<engine::GameObject> FadeImage;   // its audio source plays the change, default none
    engine::Ref<engine::Material> mainhelimat;   // takes helimat's properties, default none
    engine::Ref<engine::Material> mainhelimat1;  // takes helimat1's properties, default none
    engine::Ref<engine::Material> helimat;       // default none
    engine::Ref<engine::Material> helimat1;      // default none
    engine::Ref<engine::AudioClip> unlockSound;  // jingle of a robot bought, default none
    bool Transition = false;                     // declared, never used
    bool Istransformed = false;                  // declared, never used

    void Start() override;
    void Update() override;

    void NextPlayer();
    void PreviousPlayer();
    void Buy();
    void Yes();
    void No();
    void SelectPlayer();
    void BacktoMenu();
    void LoadScene();
    void LoadScene2();

    void TransformerToCar();
    void WaitTransformertoCar();
    void CartoTransformer();
    void WaitCarToTransformer();

    void showreward() {}
    void ShowRewardedAd() {}
    void CompleteMethod(bool, std::string) {}

    int activeIndex() const { return ActiveIndex; }
    int currentPlayerCash() const { return CurrentPlayerCash; }
    bool isSelected() const { return IsSelected; }

  private:
    void click();
    void hideAllModels();
    void showLoadingCover();
    void browseTo(int next);
    void playFadeSound();
    void shopStateFor(int& price, int owned);

    int ActiveIndex = 0;
    int CurrentPlayerCash = 0;
    int Player2Active = 0;
    int Player3Active = 0;
    int Player4Active = 0;
    bool IsSelected = false;
    engine::Ref<engine::GameObject> ButtonClickSound;
    engine::Ref<engine::Animator> FadeAnimator;
};

}  // namespace game
