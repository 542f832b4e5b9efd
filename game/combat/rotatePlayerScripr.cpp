/*
 * Turns its transform by a constant step on each Update.
 */
#include "game/combat/rotatePlayerScripr.h"

#include "platform/core/Transform.h"

namespace game {

void rotatePlayerScripr::Update() { transform().Rotate(engine::Vector3(0, 0, 1)); }

}  // namespace game
