/*
 * Measures each frame how close the player's bodies are to the boundary volumes and turns that
 * into a screen warning. Update stores the result of measure, converts it to a closeness from 0 to
 * 1 and hands it to show, which switches the text and rim and sets the rim's opacity. A negative
 * distance stands for nothing to measure and gives no warning.
 */
#include "game/core/BoundaryWarning.h"

#include <algorithm>
#include <cmath>

#include "game/core/BoundaryTrigger.h"
#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

void BoundaryWarning::describe(engine::Describe<BoundaryWarning>& d) {
    d.field("warningDistance", &BoundaryWarning::warningDistance);
    d.field("rim", &BoundaryWarning::rim).field("warningText", &BoundaryWarning::warningText);
}

namespace {

// Metres from a point to a box volume (0 inside), in the world.
float distanceTo(const engine::BoxCollider& box, const engine::Vector3& point) {
    const engine::Transform& t = box.transform();
    // The box is axis-aligned in its own local space, so a rotated volume needs no special
    // handling.
    const engine::Vector3 local = t.InverseTransformPoint(point) - box.center();
    const engine::Vector3 half = box.size() * 0.5f;
    const engine::Vector3 scale = t.lossyScale();
    // Local lengths leave out the scale, so each gap is multiplied back to world size: with size
    // 10, scale 2 and a local offset of 8, the gap is (8 - 5) * 2 = 6. Inside the box's span on an
    // axis, the gap is 0.
    const float dx = std::max(std::fabs(local.x) - std::fabs(half.x), 0.0f) * std::fabs(scale.x);
    const float dy = std::max(std::fabs(local.y) - std::fabs(half.y), 0.0f) * std::fabs(scale.y);
    const float dz = std::max(std::fabs(local.z) - std::fabs(half.z), 0.0f) * std::fabs(scale.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// Hides the text and rim until the first measurement, whatever state the content left them in.
void BoundaryWarning::Start() { show(false, 0.0f); }

float BoundaryWarning::measure() const {
    float nearest = -1.0f;
    for (const char* tag : {Tags::Player, Tags::Tornado})
        for (engine::GameObject* body : engine::GameObject::FindGameObjectsWithTag(tag)) {
            if (!body->activeInHierarchy()) continue;
            const engine::Vector3 at = body->transform().position();
            for (engine::Transform* child : transform().children()) {
                const engine::GameObject& volume = child->gameObject();
                const auto* box = volume.GetComponent<engine::BoxCollider>();
                const auto* trigger = volume.GetComponent<BoundaryTrigger>();
                // Only a child that could really end the level counts: it needs both components,
                // and an inactive volume or disabled box is passed over.
                if (!box || !trigger || !volume.activeInHierarchy() || !box->enabled()) continue;
                const float d = distanceTo(*box, at);
                // The negative start value means nothing found yet, so the first distance is taken
                // as it is.
                if (nearest < 0.0f || d < nearest) nearest = d;
            }
        }
    return nearest;
}

void BoundaryWarning::Update() {
    nearest_ = measure();
    // The floor keeps the division below valid when warningDistance is zero or negative.
    const float reach = std::max(warningDistance, 1e-3f);
    const bool near = nearest_ >= 0.0f && nearest_ < reach;
    // With a reach of 60, a distance of 15 gives a closeness of 0.75, and a distance of 60 or more
    // gives no warning.
    show(near, near ? 1.0f - nearest_ / reach : 0.0f);
}

void BoundaryWarning::show(bool on, float closeness) {
    warning_ = on;
    if (engine::GameObject* text = warningText.get())
        if (text->activeSelf() != on) text->SetActive(on);
    engine::CanvasGroup* group = rim.get();
    if (!group) return;
    // SetActive is called only on a change, not on every frame.
    if (group->gameObject().activeSelf() != on) group->gameObject().SetActive(on);
    if (!on) return;
    // Faint at the start of the zone, strong at the edge, with a slow pulse that draws the eye; on
    // unscaled time so it still reads under the stopped lose panel.
    const float pulse = 0.85f + 0.15f * std::sin(engine::Time::unscaledTime() * 6.0f);
    // The pulse swings between 0.7 and 1.0 about once a second, so a closeness of 0.75 gives
    // 0.8125 before the pulse and at least about 0.57 after it.
    group->alpha = std::clamp(0.25f + 0.75f * closeness, 0.0f, 1.0f) * pulse;
}

}  // namespace game
