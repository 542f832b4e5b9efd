/*
 * Makes OnDead reachable by name and gives it an empty body for derived classes to override.
 */
#include "game/flight/FlightOnDead.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void FlightOnDead::describe(engine::Describe<FlightOnDead>& d) { d.method("OnDead", &FlightOnDead::OnDead); }

void FlightOnDead::OnDead(engine::GameObject*) {}

}  // namespace game
