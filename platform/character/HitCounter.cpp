/*
 * Decides which object a hit ends and tallies each target once. Callers find the tagged object
 * with countedObject and pass it to countHit, which raises the tallies and asks for the target's
 * destruction. The target outlives that call until the frame ends, so a static list shared by all
 * callers remembers it.
 */
#include "platform/character/HitCounter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine {
namespace {

// Targets counted and not yet gone: a second mark on one in the same frame must not count it again.
std::vector<Ref<GameObject>>& pendingTargets() {
    static std::vector<Ref<GameObject>> targets;
    return targets;
}

bool alreadyCounted(const GameObject& target) {
    auto& targets = pendingTargets();
    // References that have gone empty are dropped at each query, so the list does not grow over a
    // long game.
    std::erase_if(targets, [](const Ref<GameObject>& r) { return r.empty(); });
    return std::any_of(targets.begin(), targets.end(),
                       [&](const Ref<GameObject>& r) { return r.get() == &target; });
}

}  // namespace

bool HitCounter::isCounted(const GameObject& object, const std::vector<std::string>& countedTags) {
    return std::find(countedTags.begin(), countedTags.end(), object.tag()) != countedTags.end();
}

GameObject* HitCounter::countedObject(Collider& collider, const std::vector<std::string>& countedTags) {
    // The collider's own tag comes first, so a tagged part of a tagged body is ended alone,
    // without the body's object.
    if (isCounted(collider.gameObject(), countedTags)) return &collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    if (body && isCounted(body->gameObject(), countedTags)) return &body->gameObject();
    return nullptr;
}

bool HitCounter::countHit(GameObject& target, const std::vector<std::string>& countedTags,
                          const std::string& progressKey) {
    if (!isCounted(target, countedTags) || alreadyCounted(target)) return false;
    ++count;
    if (!progressKey.empty()) PlayerPrefs::SetInt(progressKey, PlayerPrefs::GetInt(progressKey) + 1);
    if (auto* marker = target.GetComponentInChildren<MinimapItem>(true)) marker->Hide();
    pendingTargets().push_back(Ref<GameObject>(&target));
    Object::Destroy(&target);
    return true;
}

}  // namespace engine
