/*
 * Registers a canvas with the UI system when it awakes, removes it when it is destroyed, and works
 * out how many pixels one canvas unit takes. A nested canvas ignores its own scale settings and
 * asks the outermost canvas above it.
 */
#include "platform/ui/Canvas.h"
#include "platform/core/Describe.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Canvas::describe(Describe<Canvas>& d) {
    d.field("sortingOrder", &Canvas::sortingOrder).field("scaleMode", &Canvas::scaleMode);
    d.field("referenceResolution", &Canvas::referenceResolution);
    d.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).field("pixelScale", &Canvas::pixelScale);
    d.field("modal", &Canvas::modal);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        const Canvas* root = this;
        // There is no early exit: each canvas found replaces the last, so the loop ends with the
        // outermost one. That one is a root, so the call below recurses just once.
        for (Transform* t = transform().parent(); t; t = t->parent())
            if (auto* c = t->GetComponent<Canvas>()) root = c;
        return root->scaleFactor();
    }
    float scale = pixelScale;
    // A reference size with a zero or negative side leaves pixelScale in force.
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0)
        scale = Screen::ScaleFor(referenceResolution.x, referenceResolution.y, matchWidthOrHeight);
    // A zero or negative scale would collapse the layout into a point or mirror it.
    return scale > 1e-4f ? scale : 1e-4f;
}

void Canvas::Awake() {
    RectTransform::of(gameObject());
    Engine::current().system<UiSystem>().addCanvas(*this);
}

void Canvas::OnDestroy() {
    if (auto* ui = Engine::current().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace engine
