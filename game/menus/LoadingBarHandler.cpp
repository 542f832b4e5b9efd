/*
 * Starts loading the level scene in the background and holds it back while two images fill by a
 * fixed step per Update.
 */
#include "game/menus/LoadingBarHandler.h"

#include "game/shared/Scenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace game {

using engine::Image;
using engine::Ref;

void LoadingBarHandler::describe(engine::Describe<LoadingBarHandler>& d) {
    d.field("fillBar", &LoadingBarHandler::fillBar);
    d.field("fillBar1", &LoadingBarHandler::fillBar1);
    d.field("once", &LoadingBarHandler::once);
}

void LoadingBarHandler::Start() {
    async = engine::SceneManager::LoadSceneAsync(Scenes::LevelIndex);
    async->allowSceneActivation = false;
}

void LoadingBarHandler::fill(const Ref<engine::GameObject>& bar) {
    Image& image = *Ref<Image>(bar->GetComponent<Image>());
    // The step is not scaled by elapsed time, so the bar fills faster at a higher frame rate.
    image.SetFillAmount(image.fillAmount() + kFillPerFrame);
}

void LoadingBarHandler::Update() {
    fill(fillBar);
    fill(fillBar1);
    Image& first = *Ref<Image>(fillBar->GetComponent<Image>());
    // An exact comparison, made on fillBar alone; the fill of fillBar1 has no say.
    if (first.fillAmount() == 1.0f && async) async->allowSceneActivation = true;
}

}  // namespace game
