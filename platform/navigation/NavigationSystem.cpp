/*
 * Keeps the list of enabled agents and walks them at the start of a frame, all by the same step,
 * converted from the clock's nanoseconds to seconds. A listed agent that is not active and enabled
 * at that moment is skipped.
 */
#include "platform/navigation/NavigationSystem.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationAgent.h"

namespace engine {

void NavigationSystem::add(NavigationAgent& a) { agents_.add(a, a.registrationOrder()); }
void NavigationSystem::remove(const NavigationAgent& a) { agents_.remove(a); }

void NavigationSystem::beginFrame() {
    const float dt = Clock::toSeconds(engine_.clock().deltaNs());
    agents_.forEach([dt](NavigationAgent& a) {
        if (a.isActiveAndEnabled()) a.walk(dt);
    });
}

}  // namespace engine
