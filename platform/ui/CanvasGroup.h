#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

class GameObject;

// Fades and locks a subtree of UI together. Groups nest: alphas multiply and any group that is not
// interactable (or does not block raycasts) makes its whole subtree so, unless a group below
// ignores its parents.
class CanvasGroup final : public Behaviour {
  public:
    float alpha = 1.0f;               // opacity of the subtree, 0..1 (clamped when used), default 1
    bool interactable = true;         // buttons below respond, default true
    bool blocksRaycasts = true;       // elements below can be hit by the pointer, default true
    bool ignoreParentGroups = false;  // start afresh from this group, default false

    static void describe(Describe<CanvasGroup>& d);

    // What the enabled groups on the object and above it allow.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect effectOn(const GameObject& object);
    // Folds the groups of one object into what its parent allows.
    static Effect apply(const GameObject& object, Effect inherited);
};

}  // namespace engine
