/*
 * Places the arrow over the player's active body, then picks what to point at and turns toward it.
 * The choice is made anew every LateUpdate by a recursive search of the goals, ranked by list
 * order first and distance second. Riding has to come before aiming, since distances are measured
 * from the arrow's own position.
 */
#include "game/core/ObjectiveArrow.h"

#include <limits>

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/minimap/MinimapItem.h"

namespace game {

namespace {

bool liveMarker(const engine::GameObject& object) {
    const auto* marker = object.GetComponent<engine::MinimapItem>();
    // One positive size is enough; with both at 0 the marker counts as out.
    return marker != nullptr && marker->enabled() && marker->visible &&
           (marker->size > 0.0f || marker->offScreenSize > 0.0f);
}

// The nearest live marker at or below the object; active objects only.
void nearestMarker(const engine::Transform& at, engine::Vector3 from, const engine::Transform*& best,
                   float& bestDistance) {
    // An inactive object ends the search of its whole branch, since its children are inactive in
    // the hierarchy too.
    if (!at.gameObject().activeInHierarchy()) return;
    if (liveMarker(at.gameObject())) {
        const float distance = (at.position() - from).sqrMagnitude();
        if (distance < bestDistance) {
            best = &at;
            bestDistance = distance;
        }
    }
    for (int i = 0; i < at.childCount(); ++i) nearestMarker(*at.GetChild(i), from, best, bestDistance);
}

}  // namespace

void ObjectiveArrow::describe(engine::Describe<ObjectiveArrow>& d) {
    d.field("target", &ObjectiveArrow::target)
        .field("goals", &ObjectiveArrow::goals)
        .field("riders", &ObjectiveArrow::riders)
        .field("height", &ObjectiveArrow::height)
        .field("pointer", &ObjectiveArrow::pointer);
}

const engine::Transform* ObjectiveArrow::aim() const {
    if (const engine::Transform* given = target.get()) return given;
    const engine::Vector3 from = transform().position();
    for (const engine::Ref<engine::GameObject>& goal : goals) {
        const engine::GameObject* object = goal.get();
        if (!object) continue;  // a goal already destroyed is done
        const engine::Transform* best = nullptr;
        // Infinity lets the first live marker win. Starting afresh for each goal keeps a far
        // marker of an earlier goal ahead of a near one of a later goal.
        float bestDistance = std::numeric_limits<float>::infinity();
        nearestMarker(object->transform(), from, best, bestDistance);
        if (best) return best;
    }
    return nullptr;
}

void ObjectiveArrow::ride() {
    for (const engine::Ref<engine::GameObject>& rider : riders) {
        const engine::GameObject* body = rider.get();
        if (!body || !body->activeInHierarchy()) continue;
        transform().SetPosition(body->transform().position() + engine::Vector3(0.0f, height, 0.0f));
        // The first active rider wins; with none active the arrow stays where it was.
        return;
    }
}

void ObjectiveArrow::LateUpdate() {
    ride();
    const engine::Transform* goal = aim();
    if (engine::GameObject* shown = pointer.get()) shown->SetActive(goal != nullptr);
    if (!goal) return;
    engine::Vector3 at = goal->position();
    at.y = transform().position().y;  // stays level: it points across the ground
    // Straight above or below the goal the levelled direction has no length, so the arrow keeps
    // its heading.
    if ((at - transform().position()).sqrMagnitude() > 0) transform().LookAt(at);
}

}  // namespace game
