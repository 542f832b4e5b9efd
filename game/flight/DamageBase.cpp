/*
 * Takes over the platform dealer's description and adds nothing of its own.
 */
#include "game/flight/DamageBase.h"

#include "platform/core/Describe.h"

namespace game {

void DamageBase::describe(engine::Describe<DamageBase>& d) { d.inherit<engine::DamageDealer>(); }

}  // namespace game
