/*
 * Combines the canvas groups on an object and its ancestors into one alpha and two flags. effectOn
 * collects the chain up to the root, then folds it back down through apply, one object at a time.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/core/Describe.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace engine {

void CanvasGroup::describe(Describe<CanvasGroup>& d) {
    d.field("alpha", &CanvasGroup::alpha).field("interactable", &CanvasGroup::interactable);
    d.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    d.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::apply(const GameObject& object, Effect inherited) {
    Effect out = inherited;
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->isActiveAndEnabled()) continue;
        // Also drops what earlier groups on this same object contributed.
        if (g->ignoreParentGroups) out = Effect{};
        // An inherited 0.5 with a group alpha of 0.5 gives 0.25.
        out.alpha *= Mathf::Clamp01(g->alpha);
        out.interactable = out.interactable && g->interactable;
        out.blocksRaycasts = out.blocksRaycasts && g->blocksRaycasts;
    }
    return out;
}

CanvasGroup::Effect CanvasGroup::effectOn(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
    Effect effect;
    // Runs from the root down, so a group that ignores its parents discards only what came before
    // it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) effect = apply(**it, effect);
    return effect;
}

}  // namespace engine
