/*
 * Describes the single setting of the battle centre, FixedFloor, under its own name.
 */
#include "platform/aircombat/BattleCenter.h"

#include "platform/core/Describe.h"

namespace engine {

void BattleCenter::describe(Describe<BattleCenter>& d) { d.field("FixedFloor", &BattleCenter::FixedFloor); }

}  // namespace engine
