#include "game/core/ObjectiveArrow.h"

#include "platform/core/Describe.h"
#include "platform/math/Vector3.h"

namespace game {

void ObjectiveArrow::describe(engine::Describe<ObjectiveArrow>& d) {
    d.field("target", &ObjectiveArrow::target);
}

void ObjectiveArrow::LateUpdate() {
    engine::Transform* aim = target.get();
    if (!aim) return;
    engine::Vector3 at = aim->position();
    at.y = transform().position().y;  // stays level: it points across the ground
    if ((at - transform().position()).sqrMagnitude() > 0) transform().LookAt(at);
}

}  // namespace game
