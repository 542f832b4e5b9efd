/*
 * Carries tagged objects along with the tornado. On each stay callback, an object whose tag is in
 * the list takes one step toward this transform, is turned, and is then parented to the attachment
 * point. On the step where it gets its new parent, collisions between its whole hierarchy and the
 * tornado's character controller are switched off first.
 */
#include "game/combat/PullableObjectMove.h"

#include <string_view>

#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

namespace {

constexpr float kSpinDegrees = 60.0f;
constexpr std::string_view kPulledTags[] = {Tags::helicopter,  Tags::Gangster, Tags::Pullable,
                                            Tags::PullPillar,  Tags::Enemy1,   Tags::EnemyCars,
                                            Tags::EnemyCars12, Tags::Enemy2};

// Compares the object's own tag with each listed tag; a tagged parent or child does not count.
bool pulled(const engine::GameObject& object) {
    for (std::string_view tag : kPulledTags)
        if (object.CompareTag(tag)) return true;
    return false;
}

// What the funnel carries rides inside the tornado's body: the body must not climb onto it.
void carryClear(engine::Transform& carried, engine::Collider& body) {
    for (engine::Collider* collider : carried.gameObject().GetComponents<engine::Collider>())
        engine::Physics::IgnoreCollision(*collider, body);
    // Colliders may sit at any depth below the carried object, so the walk recurses through all
    // descendants.
    for (int i = 0; i < carried.childCount(); ++i) carryClear(*carried.GetChild(i), body);
}

}  // namespace

void PullableObjectMove::describe(engine::Describe<PullableObjectMove>& d) {
    d.field("pullspeed", &PullableObjectMove::pullspeed);
}

void PullableObjectMove::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (!pulled(object)) return;
    pullobj = engine::Ref<engine::GameObject>(&object);
    engine::Transform& moved = object.transform();
    // The step is speed times step time and stops at the centre instead of overshooting: a
    // pullspeed of 10 over 0.02 s moves 0.2 units.
    moved.SetPosition(engine::Vector3::MoveTowards(moved.position(), transform().position(),
                                                   pullspeed * engine::Time::deltaTime()));
    // These turns are per callback and are not scaled by time, so the spin rate follows the
    // physics step rate.
    moved.Rotate(engine::Vector3::right(), kSpinDegrees);
    moved.Rotate(engine::Vector3::up(), kSpinDegrees);
    moved.Rotate(engine::Vector3::forward(), kSpinDegrees);
    engine::Transform* funnel = transform().GetChild(0);
    engine::Transform& attachment = *engine::Ref<engine::Transform>(funnel ? funnel->GetChild(0) : nullptr);
    // Must run before SetParent: afterwards the parent already matches and the walk would never
    // happen. The test also spares an object already carried a full walk on every step.
    if (moved.parent() != &attachment)
        if (auto* body = GetComponent<engine::CharacterController>()) carryClear(moved, *body);
    moved.SetParent(&attachment, true);
}

}  // namespace game
