#include "game/menus/SplashScreen.h"

#include "game/shared/Scenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"

namespace game {

void SplashScreen::describe(engine::Describe<SplashScreen>& d) {
    d.field("delay", &SplashScreen::delay);
    d.method("Continue", &SplashScreen::Continue);
}

void SplashScreen::Start() { Invoke("Continue", delay); }

void SplashScreen::Continue() {
    if (leaving_) return;
    leaving_ = true;
    engine::SceneManager::LoadScene(Scenes::MainMenu);
}

}  // namespace game
