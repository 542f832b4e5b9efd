/*
 * Applies the vector unscaled by time: a y of 2 turns 120 degrees over 60 frames.
 */
#include "game/world/rotate.h"

#include "platform/core/Describe.h"
#include "platform/core/Transform.h"

namespace game {

void rotate::describe(engine::Describe<rotate>& d) { d.field("vector", &rotate::vector); }

void rotate::Update() { transform().Rotate(vector, engine::Space::Self); }

}  // namespace game
