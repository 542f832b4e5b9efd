/*
 * The timer set in Start and a direct call both end in Continue, which loads the main menu once.
 * If the privacy dialog is pending, it only raises a flag, and Update calls it again when the
 * dialog has gone.
 */
#include "game/menus/SplashScreen.h"

#include "game/shared/Scenes.h"
#include "platform/ads/AdSdk.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"

namespace game {

void SplashScreen::describe(engine::Describe<SplashScreen>& d) {
    d.field("delay", &SplashScreen::delay);
    d.method("Continue", &SplashScreen::Continue);
}

void SplashScreen::Start() { Invoke("Continue", delay); }

void SplashScreen::Update() {
    if (waitingForPrivacy_ && !engine::AdSdk::current().privacyDialogPending()) {
        waitingForPrivacy_ = false;
        Continue();
    }
}

void SplashScreen::Continue() {
    if (leaving_) return;
    if (engine::AdSdk::current().privacyDialogPending()) {
        waitingForPrivacy_ = true;
        return;
    }
    // Raised before the load, so a timer firing after a tap returns at the top.
    leaving_ = true;
    engine::SceneManager::LoadScene(Scenes::MainMenu);
}

}  // namespace game
