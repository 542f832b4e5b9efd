/*
 * Reads its delay once, at start, so changing LifeTime afterwards does not move the scheduled
 * removal.
 */
#include "game/world/DeadTime1.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void DeadTime1::describe(engine::Describe<DeadTime1>& d) { d.field("LifeTime", &DeadTime1::LifeTime); }

void DeadTime1::Start() { engine::Object::Destroy(&gameObject(), LifeTime); }

}  // namespace game
