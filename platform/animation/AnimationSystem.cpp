/*
 * Holds the enabled animators and clip players and advances them once a frame, animators first.
 * The components add and remove themselves from their enable, disable and destroy hooks, and pass
 * the order number they drew in Awake. Each advance runs through the engine's guarded call.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {
// Collects Refs instead of raw pointers, so a component destroyed during the walk reads as null
// instead of dangling.
template <class T>
std::vector<Ref<T>> snapshot(const ComponentList<T>& list) {
    std::vector<Ref<T>> out;
    list.forEach([&](T& c) { out.emplace_back(&c); });
    return out;
}
}  // namespace

void AnimationSystem::add(Animator& a) { animators_.add(a, a.registrationOrder()); }
void AnimationSystem::remove(const Animator& a) { animators_.remove(a); }
void AnimationSystem::add(Animation& a) { animations_.add(a, a.registrationOrder()); }
void AnimationSystem::remove(const Animation& a) { animations_.remove(a); }

void AnimationSystem::afterLateUpdate() {
    const Clock& clock = engine_.clock();
    // Both times are taken once for the whole pass; each animator picks one by useUnscaledTime,
    // while clip players get the scaled time.
    const float scaled = Clock::toSeconds(clock.deltaNs());
    const float unscaled = Clock::toSeconds(clock.unscaledDeltaNs());
    // Events may switch animators on or off: walk a snapshot and skip those no longer running.
    for (const Ref<Animator>& ref : snapshot(animators_)) {
        Animator* a = ref.get();
        // An animator switched on during this walk is not in the snapshot and first advances next
        // frame.
        if (!a || !a->isActiveAndEnabled()) continue;
        engine_.guarded(a, "animation", [&] { a->advance(a->useUnscaledTime ? unscaled : scaled); });
    }
    // This snapshot is taken after the animators ran, so it includes a clip player that one of
    // their events just enabled.
    for (const Ref<Animation>& ref : snapshot(animations_)) {
        Animation* a = ref.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        engine_.guarded(a, "animation", [&] { a->advance(scaled); });
    }
}

}  // namespace engine
