/*
 * Decides whether an object counts as marked by searching it and then its ancestors.
 */
#include "platform/rendering/Decoration.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

bool Decoration::covers(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* mark = t->gameObject().GetComponent<Decoration>();
        // A disabled mark does not end the search; one further up may still count.
        if (mark && mark->enabled()) return true;
    }
    return false;
}

}  // namespace engine
