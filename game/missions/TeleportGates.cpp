/*
 * Supplies what the two concrete teleport gates add to TeleportGate: the object shown at the end
 * and, for one of them, a camera target. The sequence and its timing stay in the base class.
 */
#include "game/missions/TrigerActive.h"
#include "game/missions/TrigerActive1.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void TrigerActive::describe(engine::Describe<TrigerActive>& d) {
    // Brings in the fields and the named methods of the base, which the timed steps depend on.
    d.inherit<TeleportGate>();
    d.field("cartrigger", &TrigerActive::cartrigger);
}

void TrigerActive1::describe(engine::Describe<TrigerActive1>& d) {
    d.inherit<TeleportGate>();
    d.field("Enemies", &TrigerActive1::Enemies)
        .field("sm", &TrigerActive1::sm)
        .field("targett", &TrigerActive1::targett);
}

engine::GameObject& TrigerActive::revealed() const { return *cartrigger; }

engine::GameObject& TrigerActive1::revealed() const { return *Enemies; }

// Runs before the follow camera is enabled, so its first active frame already has targett as its
// target.
void TrigerActive1::beforeSmoothFollow() { sm->SetTarget(&targett->transform()); }

}  // namespace game
