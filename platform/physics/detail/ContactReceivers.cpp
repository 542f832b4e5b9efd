/*
 * Picks from a collider's object, and from its rigidbody's object when that is another one, the
 * components whose type is not one of the five physics types. The collect methods append them to
 * the caller's list, narrowed by wantsStay when the call is for stays; the any methods stop at the
 * first one and do not narrow. An object inactive in the hierarchy contributes nothing.
 */
#include "platform/physics/detail/ContactReceivers.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine::detail {

ContactReceivers::ContactReceivers() {
    // Types are compared by address later on, so one lookup here replaces a registry lookup per
    // component.
    TypeRegistry& types = TypeRegistry::global();
    physicsTypes_ = {&types.of<Rigidbody>(), &types.of<BoxCollider>(), &types.of<SphereCollider>(),
                     &types.of<CapsuleCollider>(), &types.of<CharacterController>()};
}

void ContactReceivers::collect(const GameObject& object, std::vector<Ref<Behaviour>>& out,
                               Hearing hearing) const {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        const TypeInfo* type = &component->typeInfo();
        if (std::find(physicsTypes_.begin(), physicsTypes_.end(), type) != physicsTypes_.end()) continue;
        // The transform is not in the list: everything in it is a behaviour.
        auto* behaviour = static_cast<Behaviour*>(component.get());
        // wantsStay is asked with true for trigger stays and false for collision stays; for All it
        // is not asked.
        if (hearing != Hearing::All && !behaviour->wantsStay(hearing == Hearing::TriggerStay)) continue;
        out.emplace_back(behaviour);
    }
}

void ContactReceivers::collect(const Collider& collider, std::vector<Ref<Behaviour>>& out,
                               Hearing hearing) const {
    collect(collider.gameObject(), out, hearing);
    const Rigidbody* body = collider.attachedRigidbody();
    // When the collider sits on the rigidbody's own object, a second pass would list the same
    // behaviours twice.
    if (body && &body->gameObject() != &collider.gameObject()) collect(body->gameObject(), out, hearing);
}

bool ContactReceivers::any(const GameObject& object) const {
    if (!object.activeInHierarchy()) return false;
    for (const auto& component : object.components()) {
        const TypeInfo* type = &component->typeInfo();
        if (std::find(physicsTypes_.begin(), physicsTypes_.end(), type) == physicsTypes_.end()) return true;
    }
    return false;
}

bool ContactReceivers::any(const Collider& collider) const {
    if (any(collider.gameObject())) return true;
    const Rigidbody* body = collider.attachedRigidbody();
    return body && &body->gameObject() != &collider.gameObject() && any(body->gameObject());
}

}  // namespace engine::detail
